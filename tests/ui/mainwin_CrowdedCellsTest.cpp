// Cells crowded with stars: real charts whose auxiliary stars do not fit one line of their cell.
// Their labels keep the cells' face, and each transformation mark stands right after its own
// star, inside the cell, over no other star.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QFontMetrics>
#include <QLabel>
#include <QTest>
#include <memory>

#include "app/ui/Program.h"
#include "mainwin/ui/MainWindow.h"
#include "mainwin/ui/StarLabel.h"
#include "support/TestData.h"
#include "ui/UiSupport.h"
#include "ui/WindowKit.h"

namespace orv::ui {
namespace {

constexpr Clock kNow{2024, 6, 15, 10, 0};

struct Crowded {
    const char* name;
    Sex sex;
    std::chrono::year_month_day birth;
    int hour;
    int cell;  // the crowded cell
};

// Found by casting every day from 1901 to 2049 at every hour for both sexes. 左輔 右弼 文昌 文曲
// with 天魁 or 天鉞 are the most auxiliary stars a cell holds; these are the ways the cell's other
// lines are taken.
const Crowded kCrowded[] = {
    // Five stars, the malefic line free, two lines of second-class stars; 戊 year: 右弼 化科.
    {"甲", Sex::Male, std::chrono::year{1908} / 4 / 30, 4, 7},
    // Four stars, 辛 year: 文曲 化科 and 文昌 化忌 in the same label.
    {"乙", Sex::Female, std::chrono::year{2001} / 4 / 23, 4, 7},
    // Five stars (天魁), the malefic line taken, one line of second-class stars.
    {"丙", Sex::Female, std::chrono::year{1904} / 11 / 7, 10, 1},
    // Five stars, the malefic line taken and two lines of second-class stars: no line is free.
    {"丁", Sex::Male, std::chrono::year{1910} / 5 / 9, 4, 7},
    {"戊", Sex::Female, std::chrono::year{1910} / 5 / 10, 4, 7},
};

struct Started {
    Started() {
        folder.copyShippedData();
        folder.write("User", "");
        program = Program::start(folder.path(), [] { return kNow; });
    }
    MainWindow& window() { return program->window(); }
    MainWindowModel& model() { return program->model(); }
    QLabel* label(const char* name, int cell) {
        auto* widget = window().findChild<QLabel*>(QStringLiteral("%1_%2").arg(name).arg(cell));
        EXPECT_NE(widget, nullptr) << name << " " << cell;
        return widget;
    }

    test::TempFolder folder;
    test::Answers answers;
    std::unique_ptr<Program> program;
};

QRect cellRect(int cell) {
    const layout::Point corner = layout::cellCorner(cell);
    return {px(corner.x), px(corner.y), px(layout::CellWidth), px(layout::CellHeight)};
}

bool isGapSpace(QChar c) {
    return c == QLatin1Char(' ') || c == QChar(0x3000);
}

// One star's text as it stands: its name and brightness word, where they end in the label's
// text, and its rectangle in the window.
struct StarText {
    QString text;
    qsizetype end = 0;
    QRect rect;
};

// The lines a label shows and where, from its corner: its own broken lines, or its text's
// lines one below the other.
std::vector<StarLine> shownLines(const QLabel& label) {
    if (const auto* stars = qobject_cast<const StarLabel*>(&label);
        stars && !stars->lines().empty())
        return stars->lines();
    std::vector<StarLine> lines;
    const int spacing = QFontMetrics(label.font()).lineSpacing();
    qsizetype start = 0;
    int row = 0;
    for (const QString& line : label.text().split(QLatin1Char('\n'))) {
        lines.push_back({line, start, QPoint(0, row++ * spacing)});
        start += line.size() + 1;
    }
    return lines;
}

// The stars of a label: runs of text between gaps of two spaces or an ideographic space (a
// single space parts a name from its brightness word).
std::vector<StarText> starTexts(const QLabel& label) {
    const QFontMetrics metrics(label.font());
    std::vector<StarText> stars;
    for (const StarLine& line : shownLines(label)) {
        const QString& t = line.text;
        qsizetype i = 0;
        while (i < t.size()) {
            while (i < t.size() && isGapSpace(t[i])) ++i;
            if (i == t.size()) break;
            qsizetype j = i;
            while (j < t.size()) {
                if (t[j] == QChar(0x3000)) break;
                if (t[j] == QLatin1Char(' ') && (j + 1 == t.size() || isGapSpace(t[j + 1]))) break;
                ++j;
            }
            const int left = metrics.horizontalAdvance(t.left(i));
            const int right = metrics.horizontalAdvance(t.left(j));
            stars.push_back({t.mid(i, j - i), line.start + j,
                             QRect(label.pos() + line.origin + QPoint(left, 0),
                                   QSize(right - left, metrics.height()))});
            i = j;
        }
    }
    return stars;
}

// Every label of every cell in the cell's own face and inside the cell, no two stars over each
// other; every mark inside its cell, right after its own star and over no other.
void expectReadable(Started& s, const std::string& where) {
    const MainWindowState& state = s.model().state();
    const Names& names = s.model().names();
    const QFont& starFace = ming(9.75);
    for (int cell = 0; cell < 12; ++cell) {
        std::vector<StarText> all;
        for (const char* name : {"Lab04", "Lab05", "Lab06"}) {
            const QLabel* label = s.label(name, cell);
            EXPECT_EQ(label->font().pixelSize(), starFace.pixelSize())
                << where << " " << name << "_" << cell << " shrank";
            if (const auto* stars = qobject_cast<const StarLabel*>(label);
                stars && !stars->lines().empty()) {
                QString joined;
                for (const StarLine& line : stars->lines()) joined += line.text;
                EXPECT_EQ(joined, label->text()) << where << " " << name << "_" << cell;
            }
        }
        for (const char* name : {"Lab04", "Lab05", "Lab06", "Lab07", "Lab08"}) {
            for (StarText& star : starTexts(*s.label(name, cell))) {
                EXPECT_TRUE(cellRect(cell).contains(star.rect))
                    << where << " " << name << "_" << cell << " " << star.text.toStdString();
                all.push_back(std::move(star));
            }
        }
        for (std::size_t a = 0; a < all.size(); ++a) {
            for (std::size_t b = a + 1; b < all.size(); ++b) {
                EXPECT_FALSE(all[a].rect.intersects(all[b].rect))
                    << where << " cell " << cell << ": " << all[a].text.toStdString() << " and "
                    << all[b].text.toStdString();
            }
        }
        // Nothing under the opaque bottom line.
        const QRect bottom = s.label("Lab08", cell)->geometry();
        for (const char* name : {"Lab04", "Lab05", "Lab06"}) {
            for (const StarText& star : starTexts(*s.label(name, cell)))
                EXPECT_FALSE(star.rect.intersects(bottom)) << where << " " << name << "_" << cell;
        }
    }

    for (int t = 0; t < 4; ++t) {
        const MarkControl& mark = state.L4F[static_cast<std::size_t>(t)];
        if (!mark.visible) continue;
        ASSERT_TRUE(mark.found) << where << " mark " << t;
        const QRect markRect = s.label(qPrintable(QStringLiteral("L4F")), t)->geometry();
        EXPECT_TRUE(cellRect(mark.cell).contains(markRect)) << where << " mark " << t;
        const char* labelName = mark.label == layout::CellLabel::Lab04 ? "Lab04" : "Lab05";
        const QString starName =
            qs(names.star(s.model().values().marks.stars[static_cast<std::size_t>(t)]));
        const auto head = qs(mark.head).size();
        bool own = false;
        for (const StarText& star : starTexts(*s.label(labelName, mark.cell))) {
            if (star.end != head) continue;
            own = true;
            EXPECT_TRUE(star.text.startsWith(starName)) << where << " mark " << t;
            EXPECT_EQ(markRect.topLeft(), star.rect.topRight() + QPoint(2, 0))
                << where << " mark " << t << " after " << star.text.toStdString();
        }
        EXPECT_TRUE(own) << where << " mark " << t << " has no star";
        for (const char* name : {"Lab04", "Lab05", "Lab06", "Lab07", "Lab08"}) {
            for (const StarText& star : starTexts(*s.label(name, mark.cell))) {
                const bool itsOwn =
                    QLatin1String(name) == QLatin1String(labelName) && star.end == head;
                if (!itsOwn) {
                    EXPECT_FALSE(markRect.intersects(star.rect))
                        << where << " mark " << t << " over " << star.text.toStdString();
                }
            }
        }
    }
}

TEST(CrowdedCells, EveryMarkFollowsItsOwnStarInTheCellsOwnFace) {
    for (const Crowded& chart : kCrowded) {
        Started s;
        ASSERT_TRUE(s.program);
        s.model().castPerson(
            PersonEntry{chart.name, chart.sex, chart.birth, HourPeriod::fromNumber(chart.hour)},
            kNow);
        s.window().render();
        const std::string who = std::string(chart.name) + " ";
        // The crowded label does not fit one line of its cell.
        const QLabel* crowded = s.label("Lab05", chart.cell);
        ASSERT_GT(QFontMetrics(ming(9.75)).horizontalAdvance(crowded->text().trimmed()),
                  crowded->width())
            << who;
        expectReadable(s, who + "natal");

        QTest::mouseClick(s.window().findChild<QAbstractButton*>(QStringLiteral("Option2_1")),
                          Qt::LeftButton);
        expectReadable(s, who + "decade");
        // Ten years in a row: every stem's marks, on every star they name.
        QTest::mouseClick(s.window().findChild<QAbstractButton*>(QStringLiteral("Option2_3")),
                          Qt::LeftButton);
        for (int year = 2020; year < 2030; ++year) {
            s.model().setDateBar(year, 6, 15, 6);
            s.window().render();
            expectReadable(s, who + "year " + std::to_string(year));
        }
        // Back to the natal view, and in the flying view, whose badges take a line.
        QTest::mouseClick(s.window().findChild<QAbstractButton*>(QStringLiteral("Option2_0")),
                          Qt::LeftButton);
        QTest::mouseClick(s.window().findChild<QAbstractButton*>(QStringLiteral("Option4_1")),
                          Qt::LeftButton);
        expectReadable(s, who + "flying");
    }
}

TEST(CrowdedCells, AnOrdinaryChartKeepsEveryStarLabelOnItsOneLine) {
    Started s;
    s.model().castPerson(PersonEntry{"李大同", Sex::Male, std::chrono::year{1975} / 8 / 21,
                                     HourPeriod::fromNumber(2)},
                         kNow);
    s.window().render();
    for (int cell = 0; cell < 12; ++cell) {
        for (const auto label :
             {layout::CellLabel::Lab04, layout::CellLabel::Lab05, layout::CellLabel::Lab06}) {
            const char* name = label == layout::CellLabel::Lab04   ? "Lab04"
                               : label == layout::CellLabel::Lab05 ? "Lab05"
                                                                   : "Lab06";
            const auto* stars = qobject_cast<const StarLabel*>(s.label(name, cell));
            ASSERT_NE(stars, nullptr);
            EXPECT_TRUE(stars->lines().empty()) << name << "_" << cell;
            EXPECT_EQ(stars->geometry(), pxRect(layout::cellLabelRect(cell, label)));
        }
    }
    expectReadable(s, "李大同");
}

// A chart cast after a crowded one gives its cell back its one line.
TEST(CrowdedCells, TheNextChartUnwrapsTheCell) {
    Started s;
    const Crowded& chart = kCrowded[0];
    s.model().castPerson(
        PersonEntry{chart.name, chart.sex, chart.birth, HourPeriod::fromNumber(chart.hour)}, kNow);
    s.window().render();
    const auto* stars = qobject_cast<const StarLabel*>(s.label("Lab05", chart.cell));
    ASSERT_NE(stars, nullptr);
    EXPECT_EQ(stars->lines().size(), 2u);
    s.model().castPerson(PersonEntry{"李大同", Sex::Male, std::chrono::year{1975} / 8 / 21,
                                     HourPeriod::fromNumber(2)},
                         kNow);
    s.window().render();
    EXPECT_TRUE(stars->lines().empty());
    EXPECT_EQ(stars->geometry(),
              pxRect(layout::cellLabelRect(chart.cell, layout::CellLabel::Lab05)));
}

}  // namespace
}  // namespace orv::ui
