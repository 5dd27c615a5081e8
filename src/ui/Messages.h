// The messages that several screens show (Windows-1250).
#pragma once

#include <string>

namespace kvo {

/// A broken installation: "Nie je možné načítať niektorý z nainštalovaných súborov. Nainštalujte aplikáciu znovu."
const std::string& InstallationMessage();
/// A game that cannot start for want of content: "Nie je možné načítať dáta z nainštalovaných súborov. …"
const std::string& MissingDataMessage();

/// At start-up, when the data folder or its results files cannot be written.
const std::string& ResultsNotKeptMessage();
/// At the end, when results of the run could not be written.
const std::string& ResultsLostMessage();

/// The four lines of a wrong mark's tooltip, joined by LF CR: "Kliknutím na hodnotenie sa zobrazí správna odpoveď."
const std::string& WrongMarkHint();

} // namespace kvo
