#include "screens/USelect.h"

#include "app/UMisc.h"
#include "screens/USetup.h"
#include "toolkit/Application.h"
#include "base/Encoding.h"
#include "ui/ScreenParts.h"
#include "ui/Sounds.h"
#include "ui/UHelp.h"

#include <cstdio>

namespace kvo {

TwndSelect* wndSelect = nullptr;

namespace {

constexpr int kGroupTops[5] = {140, 201, 262, 323, 384};
constexpr int kTopicTopsAtCreation[6] = {113, 168, 224, 280, 336, 392};

// Where the topic buttons stand for a group; 0 marks a button that the group does not use (height 0).
struct TopicLayout {
    int tops[6];
};
TopicLayout layoutFor(int group) {
    switch (group) {
    case 3:
        return {{140, 205, 260, 315, 370, 425}};
    case 4:
        return {{140, 219, 287, 355, 0, 0}};
    default:
        return {{140, 241, 333, 0, 0, 0}};
    }
}

} // namespace

TwndSelect::TwndSelect(tk::Application& app)
    : tk::Form(app, "Kvorana Orbenik"), Pozadi(this), ibKonec(this), imgZahlavi(this), Typ1(this), Typ2(this),
      Typ3(this), Typ4(this), Typ5(this), Hra1(this), Hra2(this), Hra3(this), Hra4(this), Hra5(this), Hra6(this) {
    cursor = tk::CursorArrow;
    Pozadi.setBounds(0, 0, 640, 480);
    SetUpTopButton(
        ibKonec, 546, [this] { ibKonecClick(); }, false);
    imgZahlavi.setBounds(5, 5, 539, 75);
    imgZahlavi.cursor = tk::CursorHelp;
    imgZahlavi.onClick = [this](tk::Control&) { imgZahlaviClick(); };
    GroupButtons = {&Typ1, &Typ2, &Typ3, &Typ4, &Typ5};
    for (int g = 1; g <= 5; ++g) {
        TExtImage* b = GroupButtons[g - 1];
        b->setBounds(8, kGroupTops[g - 1], 300, 53);
        b->tag = g;
        b->cursor = tk::CursorHand;
        b->onClick = [this](tk::Control& c) { TypClick(c.tag); };
    }
    TopicButtons = {&Hra1, &Hra2, &Hra3, &Hra4, &Hra5, &Hra6};
    for (int k = 1; k <= 6; ++k) {
        TImageButton* b = TopicButtons[k - 1];
        b->setBounds(333, kTopicTopsAtCreation[k - 1], 300, 0);
        b->autoSize = true;
        b->tag = k;
        b->cursor = tk::CursorHand;
        b->onClick = [this](tk::Control& c) { HraClick(c.tag); };
    }
    onCloseQuery = [this](tk::Form&) { return FormCloseQuery(); };
}

void TwndSelect::FormCreate() {
    auto& g = Game();
    g.PlayerName.clear();
    g.TopicNumber = 1;
    g.ExampleCount = 5;
    g.CategoryNumber = 0;
    g.TopicInCategory = 0;
    const std::string& m = g.MediaRoot;
    BackgroundBitmap = tk::Bitmap::load(m + "BMP\\select\\bckg.bmp");
    Pozadi.setPicture(BackgroundBitmap);
    ibKonec.LoadPictures(m + "BMP\\select\\mkone.bmp", m + "BMP\\select\\mkoneh.bmp");
    GiveSounds(*this, true);
    for (int state = 0; state <= 1; ++state) {
        for (int grp = 1; grp <= 5; ++grp) {
            imglstTyp.addFile(m + "BMP\\select\\l_" + std::to_string(grp) + "_" + std::to_string(state) + ".bmp");
        }
    }
    TopicPictures.clear();
    for (int t = 1; t <= 18; ++t) {
        char num[8];
        std::snprintf(num, sizeof num, "%02d", t);
        TopicPictures.push_back(tk::Bitmap::load(m + "BMP\\select\\r_" + num + "_0.bmp"));
        TopicPictures.push_back(tk::Bitmap::load(m + "BMP\\select\\r_" + num + "_1.bmp"));
    }
    for (int grp = 1; grp <= 5; ++grp) {
        GroupButtons[grp - 1]->setPicture(imglstTyp.image(grp - 1));
    }
}

void TwndSelect::TypClick(int group) {
    if (group < 1 || group > 5) {
        return;
    }
    Game().CategoryNumber = static_cast<std::uint8_t>(group);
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
    const TopicLayout layout = layoutFor(group);
    for (int k = 1; k <= 6; ++k) {
        TImageButton* b = TopicButtons[k - 1];
        if (layout.tops[k - 1] == 0) {
            b->setSize(b->width(), 0);
        } else {
            b->setPosition(333, layout.tops[k - 1]);
        }
    }
    for (int k = 1; k <= TopicsInGroup(group); ++k) {
        const int t = TopicOffset(group) + k;
        TImageButton* b = TopicButtons[k - 1];
        b->SetPict(TopicPictures[static_cast<std::size_t>(2 * (t - 1))]);
        b->SetOnPict(TopicPictures[static_cast<std::size_t>(2 * (t - 1) + 1)]);
        b->setPicture(b->Pict);
    }
}

void TwndSelect::HraClick(int button) {
    auto& g = Game();
    if (g.CategoryNumber >= 1 && g.CategoryNumber <= 5) {
        g.TopicNumber = static_cast<std::uint8_t>(TopicOffset(g.CategoryNumber) + button);
    }
    g.TopicInCategory = static_cast<std::uint8_t>(button);
    if (!wndSetup) {
        return;
    }
    wndSetup->Pozadi.loadPicture(g.MediaRoot + "bmp\\setup\\bckg" + std::to_string(g.TopicNumber) + ".bmp");
    wndSetup->edJmeno.setText("");
    wndSetup->ResetSetup();
    wndSetup->showForm();
    hideForm();
}

void TwndSelect::ibKonecClick() {
    WaitWithMessages(100);
    close();
}

bool TwndSelect::FormCloseQuery() {
    return application().messageBox(tk::W("Chcete naozaj ukončiť aplikáciu?"), kAppTitle, tk::MessageIcon::Question,
                                    tk::MessageButtons::YesNo) == tk::MessageResult::Yes;
}

void TwndSelect::imgZahlaviClick() {
    ShowHelpPage(-1);
}

} // namespace kvo
