/*
 * Casts charts for fixed birth dates, shows them in the eight-characters window and compares its
 * labels with the view the window holds. That view is first checked against a direct call of
 * castBazi, so the later checks only have to show that the labels carry it to the right places.
 * The first test covers the usual layout of four slots a column, the second a column that needs a
 * fifth.
 */
#include <gtest/gtest.h>

#include <QLabel>
#include <QTest>

#include "bazi/ui/BaziWindow.h"
#include "support/TestData.h"
#include "ui/WindowKit.h"

namespace orv::ui {
namespace {

struct OpenBaziWindow {
    OpenBaziWindow(int year, int month, int day, int hourPeriod, const std::string& name)
        : chart(test::castOf(year, month, day, hourPeriod, 1)),
          window(chart.BirthInfo, test::shippedNames(), name) {
        window.show();
    }
    QLabel* get(const QString& name) {
        auto* label = window.findChild<QLabel*>(name);
        EXPECT_NE(label, nullptr) << name.toStdString();
        return label;
    }
    QString text(const QString& name) { return get(name)->text(); }
    // The signs of a slot row of one column, left to right, as the slots show them.
    std::vector<std::string> signsShown(const char* row, int column) {
        // Columns are numbered from the right, so a column reaches from its own header's left edge
        // to that of the column numbered one lower; column 0 has none to its right and ends at the
        // window's edge. In the usual layout column 1 takes the labels from 2400 up to, but not
        // including, 3480.
        const int from = get(QStringLiteral("L401_%1").arg(column))->x();
        const int to =
            column == 0 ? window.width() : get(QStringLiteral("L401_%1").arg(column - 1))->x();
        std::vector<QLabel*> inColumn;
        for (QLabel* label : window.findChildren<QLabel*>()) {
            if (label->objectName().startsWith(QLatin1String(row)) && label->x() >= from &&
                label->x() < to)
                inColumn.push_back(label);
        }
        // findChildren follows the object tree, not the screen, so the slots are put in order by
        // their left edge.
        std::sort(inColumn.begin(), inColumn.end(),
                  [](QLabel* a, QLabel* b) { return a->x() < b->x(); });
        std::vector<std::string> signs;
        for (QLabel* slot : inColumn) {
            if (!slot->text().isEmpty())
                signs.push_back(slot->text().remove(QLatin1Char('\n')).toStdString());
        }
        return signs;
    }

    ChartRecord chart;
    BaziWindow window;
};

TEST(BaziWindow, ThePillarsStandRightToLeftWithEveryLabelOfTheView) {
    OpenBaziWindow w(1975, 8, 21, 2, "李大同");
    const BaziView& view = w.window.view();
    // The same three inputs given straight to castBazi, which makes the view a fair measure for
    // the labels below.
    EXPECT_EQ(view, castBazi(w.chart.BirthInfo, test::shippedNames(), "李大同"));
    EXPECT_EQ(w.window.windowTitle(), QStringLiteral("李大同八字命盤 "));
    EXPECT_EQ(w.window.size(), QSize(px(4500), px(8205)));

    const char* headers[] = {"年柱", "月柱", "日柱", "時柱"};
    const int headerLefts[] = {3480, 2400, 1320, 240};
    for (int i = 0; i < 4; ++i) {
        const auto c = static_cast<std::size_t>(i);
        EXPECT_EQ(w.text(QStringLiteral("L401_%1").arg(i)), QString::fromUtf8(headers[i]));
        EXPECT_EQ(w.get(QStringLiteral("L401_%1").arg(i))->geometry(),
                  pxRect(headerLefts[i], 240, 855, 375));
        EXPECT_EQ(w.get(QStringLiteral("L402_%1").arg(i))->geometry(),
                  pxRect(headerLefts[i] + 200, 840, 375, 375));
        EXPECT_EQ(w.text(QStringLiteral("L402_%1").arg(i)), qs(view.L402[c]));
        EXPECT_EQ(w.text(QStringLiteral("L403_%1").arg(i)), qs(view.L403[c]));
        EXPECT_EQ(w.text(QStringLiteral("L405_%1").arg(i)), qs(view.L405[c]));
        EXPECT_EQ(w.text(QStringLiteral("L406_%1").arg(i)), qs(view.L406[c]));
        EXPECT_EQ(w.text(QStringLiteral("L408_%1").arg(i)), qs(view.L408[c]));
        EXPECT_EQ(w.text(QStringLiteral("L409_%1").arg(i)), qs(view.L409[c]));
        EXPECT_EQ(w.text(QStringLiteral("L410_%1").arg(i)), qs(view.L410[c]));
        EXPECT_EQ(w.signsShown("L404", i), view.L404[c]) << "column " << i;
        EXPECT_EQ(w.signsShown("L407", i), view.L407[c]) << "column " << i;
        for (int k = 0; k < 4; ++k) {
            // Slots are numbered through the columns, four to each, and stand 220 apart with a
            // width of 200, which leaves a gap of 20. Slot 2 of column 3 is L407_14 and starts at
            // 240 + 2 × 220 = 680.
            EXPECT_EQ(w.get(QStringLiteral("L407_%1").arg(4 * i + k))->geometry(),
                      pxRect(headerLefts[i] + 220 * k, 4680, 200, 975));
        }
    }
    EXPECT_EQ(w.text("L403_2"), QStringLiteral("日主"));
    EXPECT_EQ(w.get("L403_2")->palette().color(QPalette::WindowText), QColor(0xC0, 0xC0, 0xC0));
    EXPECT_TRUE(w.get("L409_1")->font().bold());
    EXPECT_EQ(w.text("Label2"), QStringLiteral("空亡："));
    EXPECT_EQ(w.text("Label1"), qs(view.Label1));
    EXPECT_EQ(w.text("Label1").size(), 2);
}

TEST(BaziWindow, APillarWithMoreThanFourSignsGetsASlotForEachAndTheWindowWidens) {
    // The hour pillar of this birth carries five branch signs.
    OpenBaziWindow w(1960, 1, 1, 9, "");
    const BaziView& view = w.window.view();
    ASSERT_EQ(view.L407[3].size(), 5u);
    EXPECT_EQ(w.signsShown("L407", 3), view.L407[3]);
    // Five signs are one more than the usual four, so the window grows by one slot step of 220.
    EXPECT_EQ(w.window.width(), px(4500 + 220));
    // The hour column widened: every column right of it moved over by one slot.
    EXPECT_EQ(w.get("L401_3")->x(), px(240));
    EXPECT_EQ(w.get("L401_2")->x(), px(1320 + 220));
    EXPECT_EQ(w.get("L401_0")->x(), px(3480 + 220));
    // No slot overlaps another of its row.
    std::vector<QRect> places;
    for (QLabel* label : w.window.findChildren<QLabel*>()) {
        if (label->objectName().startsWith(QLatin1String("L407")))
            places.push_back(label->geometry());
    }
    // Three columns keep their four slots and the hour column has five: 3 × 4 + 5 = 17.
    EXPECT_EQ(places.size(), 17u);
    for (std::size_t a = 0; a < places.size(); ++a) {
        // Starting after a compares each pair once and no slot with itself.
        for (std::size_t b = a + 1; b < places.size(); ++b)
            EXPECT_FALSE(places[a].intersects(places[b]));
    }
}

}  // namespace
}  // namespace orv::ui
