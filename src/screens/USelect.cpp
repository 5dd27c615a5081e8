#include "screens/USelect.h"

#include "base/Encoding.h"
#include "screens/USelectLayout.h"
#include "screens/USetup.h"
#include "toolkit/Application.h"
#include "toolkit/ExitTrace.h"
#include "ui/ScreenParts.h"
#include "ui/Sounds.h"
#include "ui/UHelp.h"

#include <cstdio>

namespace kvo {

TwndSelect::TwndSelect(tk::Application& app, GameState& state, TwndHelp& help)
    : tk::Form(app, "Kvorana Orbenik"), Pozadi(this), ibKonec(this), imgZahlavi(this), Typ1(this), Typ2(this),
      Typ3(this), Typ4(this), Typ5(this), Hra1(this), Hra2(this), Hra3(this), Hra4(this), Hra5(this), Hra6(this),
      state_(state), help_(help) {
    namespace L = layout::select;
    cursor = tk::CursorArrow;
    Place(Pozadi, layout::kScreen);
    SetUpTopButton(
        ibKonec, L::ibKonec, [this] { ibKonecClick(); }, false);
    Place(imgZahlavi, L::imgZahlavi);
    imgZahlavi.cursor = tk::CursorHelp;
    imgZahlavi.onClick = [this](tk::Control&) { imgZahlaviClick(); };
    GroupButtons = {&Typ1, &Typ2, &Typ3, &Typ4, &Typ5};
    for (int g = 1; g <= 5; ++g) {
        TExtImage* b = GroupButtons[g - 1];
        Place(*b, L::Typ[static_cast<std::size_t>(g - 1)]);
        b->tag = g;
        b->cursor = tk::CursorHand;
        b->onClick = [this](tk::Control& c) { TypClick(c.tag); };
    }
    TopicButtons = {&Hra1, &Hra2, &Hra3, &Hra4, &Hra5, &Hra6};
    for (int k = 1; k <= 6; ++k) {
        TImageButton* b = TopicButtons[k - 1];
        b->setBounds(L::kTopicLeft, L::kTopicTopsAtCreation[static_cast<std::size_t>(k - 1)], L::kTopicWidth, 0);
        b->autoSize = true;
        b->tag = k;
        b->cursor = tk::CursorHand;
        b->onClick = [this](tk::Control& c) { HraClick(c.tag); };
    }
    onCloseQuery = [this](tk::Form&) { return FormCloseQuery(); };
}

void TwndSelect::FormCreate() {
    auto& g = state_;
    g.PlayerName.clear();
    g.TopicNumber = 1;
    g.ExampleCount = 5;
    g.CategoryNumber = 0;
    g.TopicInCategory = 0;
    const std::string& m = g.MediaRoot;
    // Checked now, decoded when the screen is first shown (after the title page).
    Pozadi.loadPicture(m + "BMP\\select\\bckg.bmp");
    ibKonec.LoadPictures(m + "BMP\\select\\mkone.bmp", m + "BMP\\select\\mkoneh.bmp");
    GiveSounds(*this, state_, true);
    for (int state = 0; state <= 1; ++state) {
        for (int grp = 1; grp <= 5; ++grp) {
            imglstTyp.addFile(m + "BMP\\select\\l_" + std::to_string(grp) + "_" + std::to_string(state) + ".bmp");
        }
    }
    for (int t = 1; t <= 18; ++t) {
        tk::Bitmap::probe(TopicPictureFile(t, 0));
        tk::Bitmap::probe(TopicPictureFile(t, 1));
    }
    for (int grp = 1; grp <= 5; ++grp) {
        GroupButtons[grp - 1]->setPicture(imglstTyp.image(grp - 1));
    }
}

std::string TwndSelect::TopicPictureFile(int topic, int hover) const {
    char num[8];
    std::snprintf(num, sizeof num, "%02d", topic);
    return state_.MediaRoot + "BMP\\select\\r_" + num + "_" + std::to_string(hover) + ".bmp";
}

void TwndSelect::TypClick(int group) {
    if (group < 1 || group > 5) {
        return;
    }
    state_.CategoryNumber = static_cast<std::uint8_t>(group);
    GroupButtons[group - 1]->setPicture(imglstTyp.image(group + 4));
    for (int other = 1; other <= 5; ++other) {
        if (other != group) {
            GroupButtons[other - 1]->setPicture(imglstTyp.image(other - 1));
            GroupButtons[other - 1]->repaint();
        }
    }
    GroupButtons[group - 1]->repaint();
    for (TImageButton* b : TopicButtons) {
        b->clearPicture();
    }
    const auto tops = layout::select::TopicTops(group);
    for (int k = 1; k <= 6; ++k) {
        TImageButton* b = TopicButtons[k - 1];
        const int top = tops[static_cast<std::size_t>(k - 1)];
        if (top == 0) {
            b->setSize(b->width(), 0);
        } else {
            b->setPosition(layout::select::kTopicLeft, top);
        }
    }
    for (int k = 1; k <= TopicsInGroup(group); ++k) {
        const int t = TopicOffset(group) + k;
        TImageButton* b = TopicButtons[k - 1];
        b->SetPict(tk::Bitmap::loadForDisplay(TopicPictureFile(t, 0)));
        b->SetOnPict(tk::Bitmap::loadForDisplay(TopicPictureFile(t, 1)));
        b->setPicture(b->Pict);
    }
}

void TwndSelect::HraClick(int button) {
    auto& g = state_;
    if (g.CategoryNumber >= 1 && g.CategoryNumber <= 5) {
        g.TopicNumber = static_cast<std::uint8_t>(TopicOffset(g.CategoryNumber) + button);
    }
    g.TopicInCategory = static_cast<std::uint8_t>(button);
    if (!setup_) {
        return;
    }
    setup_->Pozadi.loadPicture(g.MediaRoot + "bmp\\setup\\bckg" + std::to_string(g.TopicNumber) + ".bmp");
    setup_->edJmeno.setText("");
    setup_->ResetSetup();
    setup_->showForm();
    hideForm();
}

void TwndSelect::ibKonecClick() {
    application().waitWithMessages(100);
    close();
}

bool TwndSelect::FormCloseQuery() {
    const bool quit =
        application().messageBox(tk::W("Chcete naozaj ukončiť aplikáciu?"), kAppTitle, tk::MessageIcon::Question,
                                 tk::MessageButtons::YesNo) == tk::MessageResult::Yes;
    if (quit) {
        tk::exitStep("quit answered");
    }
    return quit;
}

void TwndSelect::imgZahlaviClick() {
    help_.ShowHelpPage(-1);
}

} // namespace kvo
