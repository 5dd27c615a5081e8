#include "WorksheetPdf.h"

#include "PdfPage.h"

#include <cmath>

#include <algorithm>
#include <functional>
#include <memory>

namespace kvo::worksheet {

namespace {

using namespace pdf;
constexpr const char* kFontGroup = "Noto Sans Bold 10";

std::string escape(std::string_view text) {
    gchar* e = g_markup_escape_text(text.data(), static_cast<gssize>(text.size()));
    std::string out(e);
    g_free(e);
    return out;
}

std::string letter(int index) {
    return std::string(1, static_cast<char>('A' + index));
}

// Sets text and draws it; every piece drawn is recorded in the report.
class Pen : public TextSetter {
public:
    Pen(cairo_t* cr, LayoutReport& report) : TextSetter(cr), report_(report) {}

    void show(const Layout& l, double x, double y, Rgb colour = kBlack) const override {
        TextSetter::show(l, x, y, colour);
        PangoRectangle logical;
        pango_layout_get_extents(l.get(), nullptr, &logical);
        record(DrawnBox::What::Text, x + static_cast<double>(logical.x) / PANGO_SCALE,
               y + static_cast<double>(logical.y) / PANGO_SCALE, static_cast<double>(logical.width) / PANGO_SCALE,
               static_cast<double>(logical.height) / PANGO_SCALE, pango_layout_get_text(l.get()));
    }

    void line(double x1, double y1, double x2, double y2, double thickness, Rgb colour) const override {
        TextSetter::line(x1, y1, x2, y2, thickness, colour);
        record(DrawnBox::What::Line, std::min(x1, x2), std::min(y1, y2), std::abs(x2 - x1), std::abs(y2 - y1), {});
    }

    void box(double x, double y, double size) const {
        cairo_t* cr = cairo();
        cairo_set_source_rgb(cr, 0, 0, 0);
        cairo_set_line_width(cr, 0.9);
        cairo_new_path(cr);
        cairo_rectangle(cr, x, y, size, size);
        cairo_stroke(cr);
        record(DrawnBox::What::Box, x, y, size, size, {});
    }

    void dot(double cx, double cy, double radius) const {
        cairo_t* cr = cairo();
        cairo_set_source_rgb(cr, 0, 0, 0);
        cairo_new_path(cr); // the arc would otherwise be joined to where the last text ended
        cairo_arc(cr, cx, cy, radius, 0, 2 * G_PI);
        cairo_fill(cr);
        record(DrawnBox::What::Dot, cx - radius, cy - radius, 2 * radius, 2 * radius, {});
    }

    void setPage(int page) { page_ = page; }

private:
    void record(DrawnBox::What what, double x, double y, double w, double h, std::string text) const {
        DrawnBox b;
        b.page = page_;
        b.x = x;
        b.y = y;
        b.width = w;
        b.height = h;
        b.what = what;
        b.text = std::move(text);
        if (b.x < -0.5 || b.y < -0.5 || b.x + b.width > G::kWidth + 0.5 || b.y + b.height > G::kHeight + 0.5) {
            report_.overflow = true;
        }
        report_.boxes.push_back(std::move(b));
    }

    LayoutReport& report_;
    int page_ = 1;
};

// A piece of the page flow that is never split between pages.
struct Block : Flow {
    int examples = 0;      ///< numbered examples in the block
    int keyEntries = 0;    ///< entries of the answer key in the block
    bool keyStart = false; ///< the answer key starts here
    std::function<void(Pen&, double y)> draw;
};

// ---------------------------------------------------------------- the blocks of a sheet

// "Meno:" followed by the name, or by a line to write it on.
struct Field {
    std::string label;
    std::string value;     ///< empty: a line to write on
    double blankWidth = 0; ///< the line's width; 0: to the column's end
    std::string after;     ///< text after the line
};

Block fieldsColumnBlock(Pen& pen, const std::vector<Field>& left, const std::vector<Field>& right) {
    constexpr double kGap = 24;
    const double leftWidth = std::floor(kWidth * 0.6);
    const double rightX = kLeft + leftWidth + kGap;
    const double rightWidth = kWidth - leftWidth - kGap;
    constexpr double kRowGap = 7;

    struct Piece {
        Layout label, value, after;
        double x, y, width, height;
        double blankWidth;
    };
    auto column = [&](const std::vector<Field>& fields, double x, double width, double& height) {
        std::vector<Piece> pieces;
        double y = 0;
        for (const Field& f : fields) {
            Piece p;
            p.x = x;
            p.y = y;
            p.width = width;
            p.blankWidth = f.blankWidth;
            if (!f.value.empty()) {
                p.value = pen.text("<b>" + escape(f.label) + "</b> " + escape(f.value), kFontText, width, true);
                p.height = Pen::height(p.value);
            } else {
                p.label = pen.text(f.label, kFontBold, 0);
                if (!f.after.empty()) {
                    p.after = pen.text(f.after, kFontText, 0);
                }
                p.height = Pen::height(p.label) + 3; // room for the line to write on
            }
            y += p.height + kRowGap;
            pieces.push_back(std::move(p));
        }
        height = std::max(height, y - kRowGap);
        return pieces;
    };
    double height = 0;
    auto pieces = column(left, kLeft, leftWidth, height);
    auto more = column(right, rightX, rightWidth, height);
    pieces.insert(pieces.end(), more.begin(), more.end());

    Block b;
    b.height = height;
    b.draw = [pieces](Pen& target, double top) {
        for (const Piece& p : pieces) {
            if (p.value) {
                target.show(p.value, p.x, top + p.y);
                continue;
            }
            target.show(p.label, p.x, top + p.y);
            const double start = p.x + Pen::width(p.label) + 5;
            const double end = p.blankWidth > 0 ? start + p.blankWidth : p.x + p.width;
            const double base = top + p.y + Pen::baseline(p.label) + 2;
            target.line(start, base, end, base, 0.6, kBlack);
            if (p.after) {
                target.show(p.after, end + 4, top + p.y);
            }
        }
    };
    return b;
}

std::string topicText(const Request& r) {
    const std::string_view name = TopicName(r.category, r.topicInCategory);
    return name.empty() ? std::to_string(r.category) + "-" + std::to_string(r.topicInCategory) : std::string(name);
}

void addHeader(Pen& pen, const Sheet& sheet, std::vector<Block>& blocks) {
    const Request& r = sheet.request;
    const std::string name = CleanName(r.playerName);

    Block title;
    Layout t = pen.text("Pracovný list", kFontTitle, 0);
    title.height = Pen::height(t) + 6;
    title.draw = [t](Pen& target, double y) { target.show(t, kLeft, y); };
    blocks.push_back(std::move(title));

    const int n = sheet.exampleCount();
    std::vector<Field> left = {{"Meno:", name, 0, {}}, {"Téma:", topicText(r), 0, {}}};
    std::vector<Field> right = {{"Dátum:", SheetDate(r.when), 0, {}},
                                {"Hra:", std::string(KindTitle(r.kind)), 0, {}},
                                {"Body:", {}, 36, "z " + std::to_string(n)}};
    Block fields = fieldsColumnBlock(pen, left, right);
    fields.spaceBefore = 4;
    blocks.push_back(std::move(fields));

    Block rule;
    rule.spaceBefore = 10;
    rule.height = 1;
    rule.draw = [](Pen& target, double y) { target.line(kLeft, y + 0.5, kLeft + kWidth, y + 0.5, 0.8, kBlack); };
    blocks.push_back(std::move(rule));
}

Block instruction(Pen& pen, const std::string& text, int keepWithNext) {
    Block b;
    Layout l = pen.text(text, kFontItalic, kWidth);
    b.height = Pen::height(l);
    b.spaceBefore = 12;
    b.keepWithNext = keepWithNext;
    b.draw = [l](Pen& target, double y) { target.show(l, kLeft, y); };
    return b;
}

Layout number(Pen& pen, int n) {
    return pen.text(std::to_string(n) + ".", kFontBold, 0);
}

void addTest(Pen& pen, const Sheet& sheet, std::vector<Block>& blocks) {
    blocks.push_back(instruction(pen, "Zakrúžkuj správnu odpoveď.", 1));
    const double textX = kLeft + kNumberColumn;
    const double textWidth = kWidth - kNumberColumn;
    constexpr double kLabelWidth = 20;
    constexpr double kAnswerIndent = 6;
    const double columnWidth = (textWidth - kAnswerIndent) / 3;
    int n = 0;
    for (const TZaznam& q : sheet.questions) {
        ++n;
        Layout num = number(pen, n);
        Layout question = pen.text(q.Question, kFontBold, textWidth);
        struct Answer {
            Layout label, text;
            double dx, dy;
        };
        std::vector<Answer> answers;
        // Three short answers stand side by side; when one of them is too long for that, one below the other.
        bool sideBySide = true;
        for (int i = 1; i <= 3; ++i) {
            Layout one = pen.text(q.answer(i), kFontText, 0);
            sideBySide = sideBySide && Pen::width(one) <= columnWidth - kLabelWidth - 10;
        }
        const double top = Pen::height(question) + 5;
        double height = top;
        for (int i = 1; i <= 3; ++i) {
            Answer a;
            a.label = pen.text(std::string(1, static_cast<char>('a' + i - 1)) + ")", kFontText, 0);
            if (sideBySide) {
                a.text = pen.text(q.answer(i), kFontText, 0);
                a.dx = kAnswerIndent + (i - 1) * columnWidth;
                a.dy = top;
                height = top + std::max(Pen::height(a.label), Pen::height(a.text));
            } else {
                a.text = pen.text(q.answer(i), kFontText, textWidth - kAnswerIndent - kLabelWidth);
                a.dx = kAnswerIndent;
                a.dy = height;
                height += std::max(Pen::height(a.label), Pen::height(a.text)) + 3;
            }
            answers.push_back(std::move(a));
        }
        if (!sideBySide) {
            height -= 3; // no gap after the last answer
        }
        Block b;
        b.height = height;
        b.spaceBefore = 13;
        b.examples = 1;
        b.draw = [num, question, answers, textX, kLabelWidth](Pen& target, double y) {
            target.show(num, kLeft, y);
            target.show(question, textX, y);
            for (const Answer& a : answers) {
                target.show(a.label, textX + a.dx, y + a.dy);
                target.show(a.text, textX + a.dx + kLabelWidth, y + a.dy);
            }
        };
        blocks.push_back(std::move(b));
    }
}

void addMatching(Pen& pen, const Sheet& sheet, std::vector<Block>& blocks) {
    const bool parts = sheet.groups.size() > 1;
    std::string text = "Spoj čiarou otázku so správnou odpoveďou.";
    if (parts) {
        text += " Odpoveď na každú otázku je v tej istej časti.";
    }
    blocks.push_back(instruction(pen, text, parts ? 2 : 1));

    constexpr double kGapWidth = 76; // the room for the pupil's lines
    constexpr double kLetterColumn = 20;
    const double questionWidth = std::floor((kWidth - kNumberColumn - kGapWidth - kLetterColumn) * 0.53);
    const double answerWidth = kWidth - kNumberColumn - kGapWidth - kLetterColumn - questionWidth;
    const double questionX = kLeft + kNumberColumn;
    const double letterX = questionX + questionWidth + kGapWidth;
    const double answerX = letterX + kLetterColumn;
    const double lineMiddle = pen.lineHeight(kFontText) / 2;

    int part = 0;
    for (const MatchingGroup& g : sheet.groups) {
        ++part;
        const int size = static_cast<int>(g.pairs.size());
        if (parts) {
            const int first = g.firstNumber;
            const int last = first + size - 1;
            Block heading;
            Layout h =
                pen.text("Časť " + std::to_string(part) + " (otázky " + std::to_string(first) + " až " +
                             std::to_string(last) + ", odpovede " + letter(first - 1) + " až " + letter(last - 1) + ")",
                         kFontGroup, kWidth);
            heading.height = Pen::height(h);
            heading.spaceBefore = part == 1 ? 12 : 18;
            heading.keepWithNext = size;
            heading.draw = [h](Pen& target, double y) { target.show(h, kLeft, y, kGrey); };
            blocks.push_back(std::move(heading));
        }
        for (int row = 0; row < size; ++row) {
            const TOtazka& pair = g.pairs[static_cast<std::size_t>(row)];
            const TOtazka& shown = g.pairs[static_cast<std::size_t>(g.order[static_cast<std::size_t>(row)])];
            Layout num = number(pen, g.firstNumber + row);
            Layout question = pen.text(pair.Question, kFontText, questionWidth);
            Layout mark = pen.text(letter(g.firstNumber - 1 + row), kFontBold, 0);
            Layout answer = pen.text(shown.Answer, kFontText, answerWidth);
            Block b;
            b.height = std::max(Pen::height(question), Pen::height(answer));
            b.spaceBefore = row == 0 ? (parts ? 8 : 14) : 11;
            b.examples = 1;
            if (!parts && row == 0) {
                b.keepWithNext = size - 1;
            }
            b.draw = [=](Pen& target, double y) {
                target.show(num, kLeft, y);
                target.show(question, questionX, y);
                target.dot(questionX + questionWidth + 9, y + lineMiddle, 2.3);
                target.dot(letterX - 9, y + lineMiddle, 2.3);
                target.show(mark, letterX, y);
                target.show(answer, answerX, y);
            };
            blocks.push_back(std::move(b));
        }
    }
}

void addTrueFalse(Pen& pen, const Sheet& sheet, std::vector<Block>& blocks) {
    blocks.push_back(instruction(pen, "Pri každom tvrdení označ, či je pravdivé alebo nepravdivé.", 1));
    constexpr double kBox = 9.5;
    Layout yes = pen.text("pravda", kFontText, 0);
    Layout no = pen.text("nepravda", kFontText, 0);
    const double yesWidth = kBox + 5 + Pen::width(yes);
    const double boxesWidth = yesWidth + 16 + kBox + 5 + Pen::width(no);
    const double boxesX = kLeft + kWidth - boxesWidth;
    const double textX = kLeft + kNumberColumn;
    const double textWidth = kWidth - kNumberColumn - boxesWidth - 18;
    const double lineHeight = pen.lineHeight(kFontText);
    const double boxDy = (lineHeight - kBox) / 2;
    constexpr double kRowGap = 13;

    int n = 0;
    for (const TTvrdenie& s : sheet.statements) {
        ++n;
        Layout num = number(pen, n);
        Layout text = pen.text(s.StatementText, kFontText, textWidth);
        Block b;
        b.height = std::max(Pen::height(text), lineHeight);
        b.spaceBefore = kRowGap;
        b.examples = 1;
        const bool first = n == 1;
        b.draw = [=](Pen& target, double y) {
            if (!first) {
                target.line(kLeft, y - kRowGap / 2, kLeft + kWidth, y - kRowGap / 2, 0.4, kLight);
            }
            target.show(num, kLeft, y);
            target.show(text, textX, y);
            target.box(boxesX, y + boxDy, kBox);
            target.show(yes, boxesX + kBox + 5, y);
            target.box(boxesX + yesWidth + 16, y + boxDy, kBox);
            target.show(no, boxesX + yesWidth + 16 + kBox + 5, y);
        };
        blocks.push_back(std::move(b));
    }
}

void addKey(Pen& pen, const Sheet& sheet, std::vector<Block>& blocks) {
    const Request& r = sheet.request;
    Block heading;
    Layout h = pen.text("Riešenie pre učiteľa", kFontHeading, kWidth);
    std::string about = "Téma: " + topicText(r) + "   ·   Hra: " + std::string(KindTitle(r.kind)) +
                        "   ·   Dátum: " + SheetDate(r.when);
    if (const std::string name = CleanName(r.playerName); !name.empty()) {
        about += "   ·   Meno: " + name;
    }
    Layout a = pen.text(about, kFontText, kWidth);
    const double aboutY = Pen::height(h) + 4;
    heading.height = aboutY + Pen::height(a) + 8;
    heading.newPage = true;
    heading.keyStart = true;
    heading.keepWithNext = 1;
    heading.draw = [h, a, aboutY](Pen& target, double y) {
        target.show(h, kLeft, y);
        target.show(a, kLeft, y + aboutY, kGrey);
        const double lineY = y + aboutY + Pen::height(a) + 6;
        target.line(kLeft, lineY, kLeft + kWidth, lineY, 0.8, kBlack);
    };
    blocks.push_back(std::move(heading));

    // Each entry: its number, the answer (a letter or a word, in a column of its own) and the text it stands for.
    struct Entry {
        int number;
        std::string mark;
        std::string text;
    };
    std::vector<Entry> entries;
    int n = 0;
    for (const TZaznam& q : sheet.questions) {
        const int c = q.CorrectAnswer;
        entries.push_back({++n, std::string(1, static_cast<char>('a' + c - 1)) + ")", q.answer(c)});
    }
    for (const MatchingGroup& g : sheet.groups) {
        for (int k = 0; k < static_cast<int>(g.pairs.size()); ++k) {
            const TOtazka& pair = g.pairs[static_cast<std::size_t>(k)];
            const auto row = std::find(g.order.begin(), g.order.end(), k) - g.order.begin();
            entries.push_back({g.firstNumber + k, letter(g.firstNumber - 1 + static_cast<int>(row)),
                               pair.Question.empty() ? pair.Answer : pair.Question + "  –  " + pair.Answer});
        }
    }
    for (const TTvrdenie& s : sheet.statements) {
        entries.push_back({++n, s.IsTrue ? "pravda" : "nepravda", s.StatementText});
    }
    double markWidth = 0;
    for (const Entry& e : entries) {
        markWidth = std::max(markWidth, Pen::width(pen.text(e.mark, kFontBold, 0)));
    }
    const double markX = kLeft + kNumberColumn;
    const double textX = markX + markWidth + 10;
    const double textWidth = kLeft + kWidth - textX;
    for (const Entry& e : entries) {
        Layout num = number(pen, e.number);
        Layout mark = pen.text(e.mark, kFontBold, 0);
        Layout text = pen.text(e.text, kFontText, textWidth);
        Block b;
        b.height = std::max(Pen::height(text), Pen::height(mark));
        b.spaceBefore = 6;
        b.keyEntries = 1;
        b.draw = [num, mark, text, markX, textX](Pen& target, double y) {
            target.show(num, kLeft, y);
            target.show(mark, markX, y);
            target.show(text, textX, y, kGrey);
        };
        blocks.push_back(std::move(b));
    }
}

} // namespace

std::string DocumentTitle(const Sheet& sheet, Part part) {
    return std::string(part == Part::Key ? "Riešenie" : "Pracovný list") + " – " + topicText(sheet.request) + " – " +
           std::string(KindTitle(sheet.request.kind));
}

std::string RenderPdf(const Sheet& sheet, Part part, LayoutReport* reportOut) {
    LayoutReport report;
    const std::string title = DocumentTitle(sheet, part);
    Document document(title);
    cairo_t* cr = document.cairo();
    {
        Pen pen(cr, report);
        std::vector<Block> blocks;
        if (part == Part::Key) {
            addKey(pen, sheet, blocks);
        } else {
            addHeader(pen, sheet, blocks);
            switch (sheet.request.kind) {
            case Kind::Test:
                addTest(pen, sheet, blocks);
                break;
            case Kind::Matching:
                addMatching(pen, sheet, blocks);
                break;
            case Kind::TrueFalse:
                addTrueFalse(pen, sheet, blocks);
                break;
            default:
                break; // a sheet is drawn only for the printable kinds
            }
        }

        const std::vector<Placement> at = Paginate(blocks, report.pages, report.overflow);
        std::size_t next = 0;
        for (int page = 1; page <= report.pages; ++page) {
            pen.setPage(page);
            DrawPageFrame(pen, title, page, report.pages);
            for (; next < blocks.size() && at[next].page == page; ++next) {
                const Block& b = blocks[next];
                if (b.keyStart) {
                    report.keyPage = page;
                }
                if (report.keyPage == 0) {
                    report.examples += b.examples;
                }
                report.keyEntries += b.keyEntries;
                cairo_save(cr);
                b.draw(pen, at[next].y);
                cairo_restore(cr);
            }
            cairo_show_page(cr);
        }
    }
    std::string bytes = document.finish();
    if (reportOut) {
        *reportOut = std::move(report);
    }
    return bytes;
}

} // namespace kvo::worksheet
