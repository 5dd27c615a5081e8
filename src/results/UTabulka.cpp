#include "results/UTabulka.h"

#include "base/Encoding.h"
#include "base/Files.h"
#include "core/ContentText.h"
#include "results/UTabulkaLayout.h"
#include "rules/ResultsStore.h"
#include "toolkit/Application.h"
#include "ui/ScreenParts.h"
#include "ui/Sounds.h"

#include <cstdio>
#include <ctime>

namespace kvo {

namespace {

tk::Align alignOf(layout::tabulka::ColumnAlign a) {
    switch (a) {
    case layout::tabulka::ColumnAlign::Right:
        return tk::Align::Right;
    case layout::tabulka::ColumnAlign::Center:
        return tk::Align::Center;
    default:
        return tk::Align::Left;
    }
}

} // namespace

TwndTabulka::TwndTabulka(tk::Application& app, GameState& state)
    : tk::Form(app, "Tabulka"), Pozadi(this), ibZpet(this), state_(state) {
    using namespace layout::tabulka;
    cursor = tk::CursorArrow;
    Place(Pozadi, layout::kScreen);
    SetUpTopButton(
        ibZpet, layout::tabulka::ibZpet, [this] { ibZpetClick(); }, false);
    auto make = [this](const Column& c, int row) {
        auto l = std::make_unique<tk::Label>(this);
        Place(*l, Cell(c, row));
        l->alignment = alignOf(c.align);
        l->transparent = true;
        l->font = tk::Font{-16, tk::kBlack, false};
        l->cursor = tk::CursorArrow;
        return l;
    };
    for (int i = 0; i < 10; ++i) {
        Por[static_cast<std::size_t>(i)] = make(kPor, i);
        Jmeno[static_cast<std::size_t>(i)] = make(kJmeno, i);
        OK[static_cast<std::size_t>(i)] = make(kOK, i);
        KO[static_cast<std::size_t>(i)] = make(kKO, i);
        Znamka[static_cast<std::size_t>(i)] = make(kZnamka, i);
    }
    const tk::Color medal[] = {tk::rgb(232, 185, 35), tk::rgb(180, 188, 198), tk::rgb(201, 138, 75)};
    for (int i = 0; i < 3; ++i) {
        auto m = std::make_unique<tk::Panel>(this);
        Place(*m, Medal(i));
        m->color = medal[i];
        m->setRoundShape(Medal(i).width, Medal(i).height);
        m->cursor = tk::CursorArrow;
        m->hide();
        Medals[static_cast<std::size_t>(i)] = std::move(m);
    }
    onClose = [this](tk::Form&) { SaveTopicTable(); };
}

void TwndTabulka::FormCreate() {
    // The grade ranges: a missing or broken file is reported once and the usual scale stands in, so that the
    // screen and the pupils' results still work.
    bool rangesOk = false;
    try {
        const std::string text = tk::readFileOrThrow(state_.DataRoot + "Znamky.dat");
        if (auto r = ParseGradeRanges(splitLines(text))) {
            Ranges = *r;
            rangesOk = true;
        }
    } catch (const tk::FileOpenError&) {
        rangesOk = false;
    }
    if (!rangesOk) {
        Ranges = DefaultGradeRanges();
        application().messageBox(
            tk::W("Súbor Znamky.dat chýba alebo je poškodený. Známky sa určia podľa bežnej "
                  "stupnice (1: 90 - 100 %, 2: 75 - 89 %, 3: 50 - 74 %, 4: 30 - 49 %, 5: 0 - 29 %)."),
            kAppTitle, tk::MessageIcon::Error);
    }
    const std::string& m = state_.MediaRoot;
    Pozadi.loadPicture(m + "BMP\\table.bmp");
    ibZpet.LoadPictures(m + "bmp\\back_0.bmp", m + "bmp\\back_1.bmp");
    GiveSounds(*this, state_, false);
}

void TwndTabulka::LoadTopicTable() {
    if (!heldHeader_.empty()) {
        SaveTopicTable();
    }
    NewEntry.Name.clear();
    NewEntry.Correct = 0;
    NewEntry.Wrong = 0;
    const auto& g = state_;
    heldHeader_ = TableHeader(g.CategoryNumber, g.TopicInCategory, g.GameKind);
    // The tables as they are on disk now: other copies of the game on the same data folder may have entered
    // results since this one started.
    if (auto disk = ReadStore(state_.DataRoot)) {
        state_.TabLines = WithUnsavedResults(std::move(*disk), state_);
    }
    CutTopicTable(state_.TabLines, heldHeader_, Rows);
}

void TwndTabulka::EnterResult() {
    auto& g = state_;
    NewEntry.Name = trimmed(g.PlayerName).substr(0, 30);
    NewEntry.Correct = g.CorrectCount;
    NewEntry.Wrong = g.WrongCount;
    const int p = Percentage(NewEntry.Correct, NewEntry.Wrong);
    NewEntry.Grade = GradeFor(p, Ranges, NewEntry.Grade);
    Rows[10] = NewEntry;
    PlaceNewEntry(Rows);

    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    std::string text;
    for (const auto& line : LogLines(g.PlayerName, ShortDate(local), ShortTime(local), g.TopicNumber, g.GameKind,
                                     NewEntry.Correct, NewEntry.Wrong, NewEntry.Grade)) {
        text += line + "\r\n";
    }
    // The result goes to disk now, into the tables as they are there (other copies may share the folder), with
    // its log lines; the table then shows what is on disk. A write that fails keeps the result for the next
    // write (another result, or the exit) and the table shows it all the same.
    g.UnsavedResults.emplace_back(heldHeader_, RowLine(NewEntry));
    g.UnsavedLog += text;
    const StoreWrite w = SaveUnsavedResults(g);
    if (w.lines) {
        g.TabLines = WithUnsavedResults(*w.lines, g);
        CutTopicTable(g.TabLines, heldHeader_, Rows);
    }
    if (!w.error.empty()) {
        std::fprintf(stderr, "kvorana: %s\n", w.error.c_str());
    }
    if (!w.logWritten) {
        application().messageBox(tk::W("Výsledok sa nepodarilo zapísať do súboru Vysledky.dat."), kAppTitle,
                                 tk::MessageIcon::Error);
    } else if (!w.storeWritten && !g.ResultsWarningShown) {
        g.ResultsWarningShown = true;
        application().messageBox(tk::W("Výsledok sa nepodarilo uložiť do tabuľky výsledkov (súbor tab.dat). Hra "
                                       "to skúsi znova pri ďalšom výsledku a pri ukončení."),
                                 kAppTitle, tk::MessageIcon::Error);
    }
}

void TwndTabulka::FillTableLabels() {
    for (int j = 0; j < 10; ++j) {
        const auto i = static_cast<std::size_t>(j);
        for (auto* col : {&Por, &Jmeno, &OK, &KO, &Znamka}) {
            (*col)[i]->setCaption("");
        }
        const TResultRow& r = Rows[i];
        const bool filled = !trimmed(r.Name).empty();
        if (i < Medals.size()) {
            Medals[i]->setVisible(filled);
        }
        if (!filled) {
            continue;
        }
        Por[i]->setCaption(std::to_string(j + 1) + ".");
        Jmeno[i]->setCaption(r.Name);
        OK[i]->setCaption(std::to_string(r.Correct));
        KO[i]->setCaption(std::to_string(r.Wrong));
        Znamka[i]->setCaption(std::to_string(r.Grade));
    }
}

void TwndTabulka::SaveTopicTable() {
    if (heldHeader_.empty()) {
        return;
    }
    AppendTopicTable(state_.TabLines, heldHeader_, Rows);
    heldHeader_.clear();
}

void TwndTabulka::CopyTitleFrom(const tk::Bitmap& callerBackground) {
    Pozadi.picture().copyFrom(callerBackground, tk::Rect{0, 0, 238, 80}, {0, 0});
    Pozadi.invalidate();
}

void TwndTabulka::ibZpetClick() {
    if (ReturnScreen) {
        ReturnScreen->showForm();
    }
    application().waitWithMessages(100);
    close();
}

void TwndTabulka::Show(tk::Form& returnTo, bool record, const tk::Bitmap& callerBackground) {
    ReturnScreen = &returnTo;
    LoadTopicTable();
    if (record) {
        EnterResult();
    }
    FillTableLabels();
    CopyTitleFrom(callerBackground);
    showForm();
}

} // namespace kvo
