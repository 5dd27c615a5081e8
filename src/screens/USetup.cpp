#include "screens/USetup.h"

#include "core/ContentText.h"
#include "app/UMisc.h"
#include "screens/USelect.h"
#include "toolkit/Application.h"
#include "base/Encoding.h"
#include "base/Files.h"
#include "ui/ScreenParts.h"
#include "ui/Sounds.h"
#include "ui/UHelp.h"

#include <dlfcn.h>

namespace kvo {

TwndSetup* wndSetup = nullptr;

namespace {

struct Place {
    int left;
    int top;
};
// The preview of kinds 1..4.
constexpr Place kPreview[5] = {{0, 0}, {240, 82}, {14, 153}, {14, 163}, {240, 82}};

// The message box of the print library, set while the library runs.
tk::Application* gPrintApp = nullptr;
void printMessageHook(const char* textCp1250, int isError) {
    if (gPrintApp && textCp1250) {
        gPrintApp->messageBox(textCp1250, kAppTitle, isError ? tk::MessageIcon::Error : tk::MessageIcon::Information);
    }
}

} // namespace

char ForbiddenNameCharacter(const std::string& name) {
    for (char c : name) {
        if (c == '|' || c == '[') {
            return c;
        }
    }
    return 0;
}

std::string PrintNameArgument(const std::string& fieldText) {
    std::string name = fieldText.empty() ? std::string(" ") : trimmed(fieldText);
    if (name.size() > 255) {
        name.resize(255);
    }
    return std::string(1, static_cast<char>(name.size())) + name;
}

TwndSetup::TwndSetup(tk::Application& app)
    : tk::Form(app, "Nastavenie hry"), Pozadi(this), imgZahlavi(this), ibZpet(this), imgHra1(this), imgHra2(this),
      imgHra3(this), imgHra4(this), img5(this), img10(this), img15(this), img20(this), imgPriklady(this), Tisk(this),
      Pokr(this), Nahled(this), edJmeno(this) {
    cursor = tk::CursorArrow;
    Pozadi.setBounds(0, 0, 640, 480);
    Pozadi.cursor = tk::CursorArrow;
    imgZahlavi.setBounds(5, 5, 539, 75);
    imgZahlavi.cursor = tk::CursorHelp;
    imgZahlavi.onClick = [this](tk::Control&) { imgZahlaviClick(); };
    SetUpTopButton(
        ibZpet, 546, [this] { ibZpetClick(); }, false);

    struct KindSpec {
        TExtImage* image;
        int left;
        int top;
        int height;
    };
    const KindSpec kinds[4] = {
        {&imgHra1, 311, 248, 72}, {&imgHra2, 464, 248, 72}, {&imgHra3, 464, 321, 72}, {&imgHra4, 311, 321, 72}};
    for (int k = 0; k < 4; ++k) {
        kinds[k].image->setBounds(kinds[k].left, kinds[k].top, 152, kinds[k].height);
        kinds[k].image->tag = k + 1;
        kinds[k].image->cursor = tk::CursorHand;
        kinds[k].image->onClick = [this](tk::Control& c) { imgHraClick(c.tag); };
    }
    struct CountSpec {
        TExtImage* image;
        int left;
        int top;
        int count;
    };
    const CountSpec counts[4] = {
        {&img5, 134, 259, 5}, {&img10, 210, 299, 10}, {&img15, 209, 376, 15}, {&img20, 134, 415, 20}};
    for (const auto& c : counts) {
        c.image->setBounds(c.left, c.top, 43, 29);
        c.image->tag = c.count;
        c.image->cursor = tk::CursorHand;
        c.image->onClick = [this](tk::Control& ctl) { PrikladyClick(ctl.tag); };
    }
    imgPriklady.setBounds(107, 299, 95, 100);
    Tisk.setBounds(24, 457, 96, 23);
    Tisk.cursor = tk::CursorHand;
    Tisk.setEnabled(false);
    Tisk.onClick = [this](tk::Control&) { TiskClick(); };
    Pokr.setBounds(526, 457, 94, 23);
    Pokr.cursor = tk::CursorHand;
    Pokr.setEnabled(false);
    Pokr.onClick = [this](tk::Control&) { PokrClick(); };
    Nahled.setBounds(336, 88, 297, 73);
    Nahled.stretch = true;
    edJmeno.setBounds(399, 419, 193, 20);
    edJmeno.cursor = tk::CursorHand;
    edJmeno.font = tk::Font{-16, tk::kBlack, false};
    edJmeno.color = tk::kWhite;
    edJmeno.onChange = [this](tk::Edit&) { edJmenoChange(); };
    setFocus(&edJmeno);
}

void TwndSetup::FormCreate() {
    SelectedCount = Game().ExampleCount;
    const std::string& m = Game().MediaRoot;
    ibZpet.LoadPictures(m + "BMP\\setup\\mzpet.bmp", m + "BMP\\setup\\mzpeth.bmp");
    for (const char* n : {"5", "10", "15", "20"}) {
        imglstPriklady.addFile(m + "BMP\\setup\\sipka_" + n + ".bmp");
    }
    for (const char* n : {"5", "10", "15", "20"}) {
        imglstPocet.addFile(m + "BMP\\setup\\" + n + "_0.bmp");
        imglstPocet.addFile(m + "BMP\\setup\\" + n + "_1.bmp");
    }
    imglstPokr.addFile(m + "BMP\\setup\\pokracuj.bmp");
    imglstPokr.addFile(m + "BMP\\setup\\pokr1.bmp");
    imglstTisk.addFile(m + "BMP\\setup\\tiskni.bmp");
    imglstTisk.addFile(m + "BMP\\setup\\tisk1.bmp");
    imglstHraOzn1.addFile(m + "BMP\\setup\\1_0.bmp");
    imglstHraOzn1.addFile(m + "BMP\\setup\\2_0.bmp");
    imglstHraOzn2.addFile(m + "BMP\\setup\\3_0.bmp");
    imglstHraOzn2.addFile(m + "BMP\\setup\\4_0.bmp");
    imglstHraOzn1.addFile(m + "BMP\\setup\\1_1.bmp");
    imglstHraOzn1.addFile(m + "BMP\\setup\\2_1.bmp");
    imglstHraOzn2.addFile(m + "BMP\\setup\\3_1.bmp");
    imglstHraOzn2.addFile(m + "BMP\\setup\\4_1.bmp");
    imgPriklady.setPicture(imglstPriklady.image(0));
    GiveSounds(*this, true);
    const char* samples[4] = {"sampl_t", "sampl_s", "sampl_r", "sampl_o"};
    for (int k = 0; k < 4; ++k) {
        SamplePictures[static_cast<std::size_t>(k)] = tk::Bitmap::load(m + "bmp\\setup\\" + samples[k] + ".bmp");
    }
}

void TwndSetup::showCountPictures() {
    img5.setPicture(imglstPocet.image(SelectedCount == 5 ? 1 : 0));
    img10.setPicture(imglstPocet.image(SelectedCount == 10 ? 3 : 2));
    img15.setPicture(imglstPocet.image(SelectedCount == 15 ? 5 : 4));
    img20.setPicture(imglstPocet.image(SelectedCount == 20 ? 7 : 6));
}

void TwndSetup::ResetSetup() {
    SelectedCount = 0;
    Game().GameKind = 0;
    Pokr.clearPicture();
    Pokr.setEnabled(false);
    PokrShown = false;
    Tisk.clearPicture();
    Tisk.setEnabled(false);
    TiskShown = false;
    KindChosen = false;
    imgPriklady.setPicture(imglstPriklady.image(0));
    showCountPictures();
    // All four kinds are offered from the start; the test's button too (left empty, it could not be seen).
    imgHra1.setPicture(imglstHraOzn1.image(0));
    imgHra2.setPicture(imglstHraOzn1.image(1));
    imgHra3.setPicture(imglstHraOzn2.image(0));
    imgHra4.setPicture(imglstHraOzn2.image(1));
    Nahled.clearPicture();
}

void TwndSetup::AnimateContinue() {
    if (PokrShown) {
        return;
    }
    PokrShown = true;
    Pokr.setEnabled(true);
    for (int i = 0; i <= 22; ++i) {
        // A reset during the roll-in (a new topic chosen meanwhile) stops it.
        if (!PokrShown) {
            return;
        }
        Pokr.setPicture(imglstPokr.image(i));
        Pokr.repaint();
        WaitWithMessages(20);
    }
}

void TwndSetup::AnimatePrint() {
    if (TiskShown) {
        return;
    }
    TiskShown = true;
    Tisk.setEnabled(true);
    for (int i = 0; i <= 22; ++i) {
        if (!TiskShown) {
            return;
        }
        Tisk.setPicture(imglstTisk.image(i));
        Tisk.repaint();
        WaitWithMessages(20);
    }
}

void TwndSetup::showNameMessage(char bad) {
    const std::string text = tk::W("Meno nemôže obsahovať znak \"") + bad + "\"";
    application().messageBox(text, kAppTitle, tk::MessageIcon::Error);
}

void TwndSetup::edJmenoChange() {
    auto& g = Game();
    g.PlayerName = trimmed(edJmeno.text());
    if (const char bad = ForbiddenNameCharacter(g.PlayerName)) {
        showNameMessage(bad);
        return;
    }
    if (!g.PlayerName.empty() && SelectedCount != 0 && KindChosen) {
        g.PlayerName = edJmeno.text();
        AnimateContinue();
        return;
    }
    Pokr.setPicture(imglstPokr.image(23));
    Pokr.repaint();
    Pokr.setEnabled(false);
    PokrShown = false;
    if (SelectedCount != 0 && KindChosen && g.GameKind != 4) {
        AnimatePrint();
    } else {
        TiskShown = false;
        Tisk.clearPicture();
    }
}

void TwndSetup::PrikladyClick(int count) {
    SelectedCount = static_cast<std::uint8_t>(count);
    showCountPictures();
    for (TExtImage* b : {&img5, &img10, &img15, &img20}) {
        b->repaint();
    }
    const int arrow = count == 5 ? 0 : count == 10 ? 1 : count == 15 ? 2 : 3;
    imgPriklady.setPicture(imglstPriklady.image(arrow));
    imgPriklady.repaint();
    if (!PokrShown && !edJmeno.text().empty() && KindChosen) {
        AnimateContinue();
    }
    if (Game().GameKind == 4) {
        TiskShown = false;
        Tisk.clearPicture();
    } else if (!TiskShown && KindChosen) {
        AnimatePrint();
    }
}

void TwndSetup::imgHraClick(int kind) {
    auto& g = Game();
    if (kind == g.GameKind || kind < 1 || kind > 4) {
        return;
    }
    g.GameKind = static_cast<std::uint8_t>(kind);
    imgHra1.setPicture(imglstHraOzn1.image(0));
    imgHra2.setPicture(imglstHraOzn1.image(1));
    imgHra3.setPicture(imglstHraOzn2.image(0));
    imgHra4.setPicture(imglstHraOzn2.image(1));
    TExtImage* chosen[5] = {nullptr, &imgHra1, &imgHra2, &imgHra3, &imgHra4};
    const tk::ImageList& list = kind <= 2 ? imglstHraOzn1 : imglstHraOzn2;
    chosen[kind]->setPicture(list.image(kind == 1 || kind == 3 ? 2 : 3));
    const tk::Bitmap& sample = SamplePictures[static_cast<std::size_t>(kind - 1)];
    Nahled.setBounds(kPreview[kind].left, kPreview[kind].top, sample.width(), sample.height());
    Nahled.setPicture(sample);
    for (TExtImage* b : {&imgHra1, &imgHra2, &imgHra3, &imgHra4}) {
        b->repaint();
    }
    KindChosen = true;
    if (!PokrShown && !edJmeno.text().empty() && SelectedCount != 0) {
        AnimateContinue();
    }
    if (g.GameKind == 4) {
        TiskShown = false;
        Tisk.clearPicture();
    } else if (!TiskShown && SelectedCount != 0) {
        AnimatePrint();
    }
}

void TwndSetup::PokrClick() {
    auto& g = Game();
    if (const char bad = ForbiddenNameCharacter(g.PlayerName)) {
        showNameMessage(bad);
        return;
    }
    if (!HasGameScreen(g.GameKind)) {
        // Said rather than doing nothing, so the pupil knows why the button seems dead.
        application().messageBox(tk::W("Táto hra ešte nie je hotová. Vyber si zatiaľ Test."), kAppTitle,
                                 tk::MessageIcon::Information);
        return;
    }
    g.ExampleCount = SelectedCount;
    g.CorrectCount = 0;
    g.WrongCount = 0;
    tk::Form* screen = StartGameScreen(g.GameKind);
    if (screen) {
        screen->showForm();
    }
}

void TwndSetup::TiskClick() {
    const std::string name = PrintNameArgument(edJmeno.text());
    const auto path = tk::resolvePath(Game().MediaRoot + "Vypis.dll");
    void* lib = path ? ::dlopen(path->c_str(), RTLD_NOW | RTLD_LOCAL) : nullptr;
    if (!lib) {
        application().messageBox(tk::W("Nebola nájdená tlačová knižnica \"Vypis.dll\"."), kAppTitle,
                                 tk::MessageIcon::Error);
        return;
    }
    const std::uint8_t category = Game().CategoryNumber;
    const std::uint8_t topic = Game().TopicInCategory;
    const std::uint8_t count = SelectedCount;
    const char* entry = Game().GameKind == 1   ? "Test"
                        : Game().GameKind == 2 ? "Spoj"
                        : Game().GameKind == 3 ? "Spr"
                                               : nullptr;
    if (entry) {
        using EntryPoint = void (*)(const unsigned char*, std::uint8_t, std::uint8_t, std::uint8_t);
        using Hook = void (*)(void (*)(const char*, int));
        auto fn = reinterpret_cast<EntryPoint>(::dlsym(lib, entry));
        if (!fn) {
            application().messageBox(tk::W("Tlačová knižnica \"Vypis.dll\" neobsahuje funkciu \"") + entry + "\".",
                                     kAppTitle, tk::MessageIcon::Error);
        } else {
            if (auto hook = reinterpret_cast<Hook>(::dlsym(lib, "VypisSetMessageHook"))) {
                gPrintApp = &application();
                hook(&printMessageHook);
            }
            fn(reinterpret_cast<const unsigned char*>(name.data()), category, topic, count);
            if (auto hook = reinterpret_cast<Hook>(::dlsym(lib, "VypisSetMessageHook"))) {
                hook(nullptr);
            }
            gPrintApp = nullptr;
        }
    }
    ::dlclose(lib);
}

void TwndSetup::ibZpetClick() {
    WaitWithMessages(100);
    if (wndSelect) {
        wndSelect->showForm();
    }
    close();
}

void TwndSetup::imgZahlaviClick() {
    ShowHelpPage(-2);
}

} // namespace kvo
