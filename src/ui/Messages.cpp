#include "ui/Messages.h"

#include "base/Encoding.h"

namespace kvo {

const std::string& InstallationMessage() {
    static const std::string text =
        tk::W("Nie je možné načítať niektorý z nainštalovaných súborov. Nainštalujte aplikáciu znovu.");
    return text;
}

const std::string& MissingDataMessage() {
    static const std::string text =
        tk::W("Nie je možné načítať dáta z nainštalovaných súborov. Nainštalujte aplikáciu znovu.");
    return text;
}

const std::string& WrongMarkHint() {
    static const std::string text =
        tk::W("       Kliknutím\n\r   na hodnotenie\n\r      sa zobrazí\n\rsprávna odpoveď.");
    return text;
}

} // namespace kvo
