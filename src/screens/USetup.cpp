#include "screens/USetup.h"

#include "base/Encoding.h"
#include "base/Files.h"
#include "core/ContentText.h"
#include "screens/USetupLayout.h"
#include "toolkit/Application.h"
#include "ui/ScreenParts.h"
#include "ui/Sounds.h"
#include "ui/UHelp.h"

#include <algorithm>
#include <dlfcn.h>

namespace kvo {

namespace {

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

TwndSetup::TwndSetup(tk::Application& app, GameState& state, TwndHelp& help, const GameScreens& games, tk::Form& select)
    : tk::Form(app, "Nastavenie hry"), Pozadi(this), imgZahlavi(this), ibZpet(this), imgHra1(this), imgHra2(this),
      imgHra3(this), imgHra4(this), img5(this), img10(this), img15(this), img20(this), imgPriklady(this),
      Tisk(this, layout::setup::Tisk.width, layout::setup::Tisk.height),
      Pokr(this, layout::setup::Pokr.width, layout::setup::Pokr.height), Nahled(this), edJmeno(this), state_(state),
      help_(help), games_(games), select_(select) {
    namespace L = layout::setup;
    cursor = tk::CursorArrow;
    Place(Pozadi, layout::kScreen);
    Pozadi.cursor = tk::CursorArrow;
    Place(imgZahlavi, L::imgZahlavi);
    imgZahlavi.cursor = tk::CursorHelp;
    imgZahlavi.onClick = [this](tk::Control&) { imgZahlaviClick(); };
    SetUpTopButton(
        ibZpet, L::ibZpet, [this] { ibZpetClick(); }, false);

    TExtImage* kinds[4] = {&imgHra1, &imgHra2, &imgHra3, &imgHra4};
    for (int k = 0; k < 4; ++k) {
        Place(*kinds[k], L::imgHra[static_cast<std::size_t>(k)]);
        kinds[k]->tag = k + 1;
        kinds[k]->cursor = tk::CursorHand;
        kinds[k]->onClick = [this](tk::Control& c) { imgHraClick(c.tag); };
    }
    TExtImage* counts[4] = {&img5, &img10, &img15, &img20};
    for (std::size_t c = 0; c < 4; ++c) {
        Place(*counts[c], L::imgPocet[c]);
        counts[c]->tag = L::kCounts[c];
        counts[c]->cursor = tk::CursorHand;
        counts[c]->onClick = [this](tk::Control& ctl) { PrikladyClick(ctl.tag); };
    }
    Place(imgPriklady, L::imgPriklady);
    Place(Tisk, L::Tisk);
    Tisk.onClick = [this](tk::Control&) { TiskClick(); };
    Place(Pokr, L::Pokr);
    Pokr.onClick = [this](tk::Control&) { PokrClick(); };
    Place(Nahled, L::Nahled[0]);
    Nahled.stretch = true;
    Place(edJmeno, L::edJmeno);
    edJmeno.cursor = tk::CursorHand;
    edJmeno.font = tk::Font{-16, tk::kBlack, false};
    edJmeno.color = tk::kWhite;
    edJmeno.onChange = [this](tk::Edit&) { edJmenoChange(); };
    setFocus(&edJmeno);
    // Enter after typing the name is continue, once continue is there.
    onKeyPress = [this](tk::Form&, char c) {
        if (c == '\r' && Pokr.Out() && Pokr.enabled()) {
            Pokr.click();
        }
    };
}

void TwndSetup::FormCreate() {
    SelectedCount = state_.ExampleCount;
    const std::string& m = state_.MediaRoot;
    ibZpet.LoadPictures(m + "BMP\\setup\\mzpet.bmp", m + "BMP\\setup\\mzpeth.bmp");
    for (const char* n : {"5", "10", "15", "20"}) {
        imglstPriklady.addFile(m + "BMP\\setup\\sipka_" + n + ".bmp");
    }
    for (const char* n : {"5", "10", "15", "20"}) {
        imglstPocet.addFile(m + "BMP\\setup\\" + n + "_0.bmp");
        imglstPocet.addFile(m + "BMP\\setup\\" + n + "_1.bmp");
    }
    Pokr.LoadFrames(m + "BMP\\setup\\pokracuj.bmp", m + "BMP\\setup\\pokr1.bmp");
    Tisk.LoadFrames(m + "BMP\\setup\\tiskni.bmp", m + "BMP\\setup\\tisk1.bmp");
    imglstHraOzn1.addFile(m + "BMP\\setup\\1_0.bmp");
    imglstHraOzn1.addFile(m + "BMP\\setup\\2_0.bmp");
    imglstHraOzn2.addFile(m + "BMP\\setup\\3_0.bmp");
    imglstHraOzn2.addFile(m + "BMP\\setup\\4_0.bmp");
    imglstHraOzn1.addFile(m + "BMP\\setup\\1_1.bmp");
    imglstHraOzn1.addFile(m + "BMP\\setup\\2_1.bmp");
    imglstHraOzn2.addFile(m + "BMP\\setup\\3_1.bmp");
    imglstHraOzn2.addFile(m + "BMP\\setup\\4_1.bmp");
    imgPriklady.setPicture(imglstPriklady.image(0));
    GiveSounds(*this, state_, true);
    for (const GameKindInfo& k : AllGameKinds()) {
        SamplePictures[static_cast<std::size_t>(KindNumber(k.kind) - 1)] =
            tk::Bitmap::loadForDisplay(m + "bmp\\setup\\" + std::string(k.samplePicture) + ".bmp");
    }
}

void TwndSetup::showCountPictures() {
    img5.setPicture(imglstPocet.image(SelectedCount == 5 ? 1 : 0));
    img10.setPicture(imglstPocet.image(SelectedCount == 10 ? 3 : 2));
    img15.setPicture(imglstPocet.image(SelectedCount == 15 ? 5 : 4));
    img20.setPicture(imglstPocet.image(SelectedCount == 20 ? 7 : 6));
}

void TwndSetup::showKindPictures() {
    imgHra1.setPicture(imglstHraOzn1.image(0));
    imgHra2.setPicture(imglstHraOzn1.image(1));
    imgHra3.setPicture(imglstHraOzn2.image(0));
    imgHra4.setPicture(imglstHraOzn2.image(1));
}

bool TwndSetup::printable() const {
    const GameKindInfo* k = FindGameKind(state_.GameKind);
    return k && !k->printEntry.empty();
}

void TwndSetup::ResetSetup() {
    SelectedCount = 0;
    state_.GameKind = GameKind::None;
    Pokr.Retract();
    Tisk.Retract();
    KindChosen = false;
    // No arrow until a count is chosen: an arrow at 5 would look like a choice, and continue would stay grey.
    imgPriklady.clearPicture();
    showCountPictures();
    // All four kinds are offered from the start; the test's button too (left empty, it could not be seen).
    showKindPictures();
    Nahled.clearPicture();
}

void TwndSetup::showNameMessage(char bad) {
    const std::string text = tk::W("Meno nemôže obsahovať znak \"") + bad + "\"";
    application().messageBox(text, kAppTitle, tk::MessageIcon::Error);
}

void TwndSetup::edJmenoChange() {
    state_.PlayerName = trimmed(edJmeno.text());
    if (const char bad = ForbiddenNameCharacter(state_.PlayerName)) {
        showNameMessage(bad);
        return;
    }
    if (!state_.PlayerName.empty() && SelectedCount != 0 && KindChosen) {
        state_.PlayerName = edJmeno.text();
        AnimateContinue();
        return;
    }
    // The strip's last frame takes the button away.
    Pokr.RetractTo(TRollInButton::kFrames);
    if (SelectedCount != 0 && KindChosen && printable()) {
        AnimatePrint();
    } else {
        Tisk.Retract();
    }
}

void TwndSetup::PrikladyClick(int count) {
    namespace L = layout::setup;
    const auto at = std::find(L::kCounts.begin(), L::kCounts.end(), count);
    if (at == L::kCounts.end()) {
        return;
    }
    SelectedCount = static_cast<std::uint8_t>(count);
    showCountPictures();
    for (TExtImage* b : {&img5, &img10, &img15, &img20}) {
        b->repaint();
    }
    imgPriklady.setPicture(imglstPriklady.image(static_cast<int>(at - L::kCounts.begin())));
    imgPriklady.repaint();
    if (!Pokr.Out() && !edJmeno.text().empty() && KindChosen) {
        AnimateContinue();
    }
    if (!printable()) {
        Tisk.Retract();
    } else if (KindChosen) {
        AnimatePrint();
    }
}

void TwndSetup::imgHraClick(int number) {
    const auto kind = GameKindFromNumber(number);
    if (!kind || *kind == state_.GameKind) {
        return;
    }
    state_.GameKind = *kind;
    showKindPictures();
    TExtImage* chosen[5] = {nullptr, &imgHra1, &imgHra2, &imgHra3, &imgHra4};
    const tk::ImageList& list = number <= 2 ? imglstHraOzn1 : imglstHraOzn2;
    chosen[number]->setPicture(list.image(number == 1 || number == 3 ? 2 : 3));
    const tk::Bitmap& sample = SamplePictures[static_cast<std::size_t>(number - 1)];
    const layout::Box& place = layout::setup::Nahled[static_cast<std::size_t>(number - 1)];
    Nahled.setBounds(place.left, place.top, sample.width(), sample.height());
    Nahled.setPicture(sample);
    for (TExtImage* b : {&imgHra1, &imgHra2, &imgHra3, &imgHra4}) {
        b->repaint();
    }
    KindChosen = true;
    if (!Pokr.Out() && !edJmeno.text().empty() && SelectedCount != 0) {
        AnimateContinue();
    }
    if (!printable()) {
        Tisk.Retract();
    } else if (SelectedCount != 0) {
        AnimatePrint();
    }
}

void TwndSetup::PokrClick() {
    if (const char bad = ForbiddenNameCharacter(state_.PlayerName)) {
        showNameMessage(bad);
        return;
    }
    GameScreen* screen = games_.Find(state_.GameKind);
    if (!screen) {
        // Said rather than doing nothing, so the pupil knows why the button seems dead.
        application().messageBox(tk::W("Táto hra ešte nie je hotová. Vyber si zatiaľ Test."), kAppTitle,
                                 tk::MessageIcon::Information);
        return;
    }
    state_.ExampleCount = SelectedCount;
    state_.CorrectCount = 0;
    state_.WrongCount = 0;
    if (screen->StartGame()) {
        screen->GameForm().showForm();
    }
}

void TwndSetup::TiskClick() {
    const std::string pupil = PrintNameArgument(edJmeno.text());
    const auto path = tk::resolvePath(state_.MediaRoot + "Vypis.dll");
    void* lib = path ? ::dlopen(path->c_str(), RTLD_NOW | RTLD_LOCAL) : nullptr;
    if (!lib) {
        application().messageBox(tk::W("Nebola nájdená tlačová knižnica \"Vypis.dll\"."), kAppTitle,
                                 tk::MessageIcon::Error);
        return;
    }
    const std::uint8_t category = state_.CategoryNumber;
    const std::uint8_t topic = state_.TopicInCategory;
    const std::uint8_t count = SelectedCount;
    const GameKindInfo* kind = FindGameKind(state_.GameKind);
    const std::string entry = kind ? std::string(kind->printEntry) : std::string();
    if (!entry.empty()) {
        using EntryPoint = void (*)(const unsigned char*, std::uint8_t, std::uint8_t, std::uint8_t);
        using Hook = void (*)(void (*)(const char*, int));
        auto fn = reinterpret_cast<EntryPoint>(::dlsym(lib, entry.c_str()));
        if (!fn) {
            application().messageBox(tk::W("Tlačová knižnica \"Vypis.dll\" neobsahuje funkciu \"") + entry + "\".",
                                     kAppTitle, tk::MessageIcon::Error);
        } else {
            if (auto hook = reinterpret_cast<Hook>(::dlsym(lib, "VypisSetMessageHook"))) {
                gPrintApp = &application();
                hook(&printMessageHook);
            }
            fn(reinterpret_cast<const unsigned char*>(pupil.data()), category, topic, count);
            if (auto hook = reinterpret_cast<Hook>(::dlsym(lib, "VypisSetMessageHook"))) {
                hook(nullptr);
            }
            gPrintApp = nullptr;
        }
    }
    ::dlclose(lib);
}

void TwndSetup::ibZpetClick() {
    application().waitWithMessages(100);
    select_.showForm();
    close();
}

void TwndSetup::imgZahlaviClick() {
    help_.ShowHelpPage(-2);
}

} // namespace kvo
