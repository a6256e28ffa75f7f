/*
 * Lays out the brightness window and ties its controls to the model. The constructor loads the
 * model first, because the word boxes, star heads and cells take their contents from it while they
 * are built. After that a typed word goes to setWord(), and a click on a cell goes to stepCell()
 * and then redraws that one cell. Saving and closing are left to the base window, which reaches
 * the model through changes() and saveTable().
 */
#include "editors/ui/BrightnessEditor.h"

#include <QCloseEvent>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "editors/ui/EditorKit.h"
#include "ui/WindowKit.h"

namespace orv::ui {
namespace {

const QString kMessageTitle = QStringLiteral("編修廟旺表訊息");

// Places in twips: star row r (1..34) stands in a column, branch b (1..12) in a row.
constexpr int starLeft(int r) {
    // Row 34 starts at 600 + 380 * 33 = 13140 and ends at 13440, inside the window's width of
    // 13710.
    return 600 + 380 * (r - 1);
}
constexpr int branchTop(int b) {
    return 1560 + 380 * (b - 1);
}
// Smaller than the 380 step between cells, which leaves a gap of 80 twips.
constexpr int kCellSide = 300;

}  // namespace

BrightnessEditor::BrightnessEditor(const DataFolders& folders, const orv::Names& names,
                                   QWidget* parent)
    : EditorWindow(kMessageTitle, parent), model_(folders) {
    setObjectName(QStringLiteral("Form4"));
    setWindowTitle(QStringLiteral("編修廟旺表"));
    setWindowFlag(Qt::WindowMinimizeButtonHint, false);
    setWindowFlag(Qt::WindowMaximizeButtonHint, false);
    // Closing this window does not count towards Qt's quit when the last window closes.
    setAttribute(Qt::WA_QuitOnClose, false);
    setFixedSize(px(13710), px(6480));
    auto loaded = model_.load();
    // A failed load does not stop the build; the stored message makes build() leave the save
    // button disabled.
    if (!loaded.ok()) loadError_ = qs(loaded.error());
    build(names);
}

void BrightnessEditor::build(const orv::Names& names) {
    explanation_ =
        makeLabel(this, QStringLiteral("Label1"), pxRect(120, 120, 7815, 735), font(),
                  QStringLiteral("由於各派別的對諸星廟陷定義不一，程式提供讓使用者自行編修。"
                                 "右方的廟陷，由弱至強，可自行修改名稱，但系統設定七種選擇，"
                                 "也可不設定，恕無法增加。擊點各框框可進行修改，修改完成後"
                                 "請按儲存，程式不另行提示。"));
    explanation_->setWordWrap(true);

    for (int n = 1; n <= orv::kMiaWordCount; ++n) {
        // The parent window owns this and the other controls, so the stored pointers are never
        // deleted here.
        auto* box = new QLineEdit(qs(model_.word(n)), this);
        box->setObjectName(QStringLiteral("Text1_%1").arg(n - 1));
        box->setGeometry(pxRect(8040 + 360 * (n - 1), 240, 375, 375));
        box->setAlignment(Qt::AlignCenter);
        // The file holds one character per word; a longer word would shift the ones after it.
        box->setMaxLength(1);
        // textEdited fires for the user's typing but not for setText(), so filling a box from code
        // would not count as a change. n is captured by value because the handler outlives the
        // loop.
        connect(box, &QLineEdit::textEdited, this,
                [this, n](const QString& text) { model_.setWord(n, text.toStdString()); });
        wordBoxes_[static_cast<std::size_t>(n - 1)] = box;
    }

    saveButton_ = new QPushButton(QStringLiteral("儲存變更"), this);
    saveButton_->setObjectName(QStringLiteral("Command1"));
    saveButton_->setGeometry(pxRect(11160, 240, 1455, 375));
    useSaveButton(saveButton_);

    auto* line1 = new QFrame(this);
    line1->setObjectName(QStringLiteral("Line1"));
    line1->setFrameShape(QFrame::HLine);
    line1->setFrameShadow(QFrame::Plain);
    line1->setGeometry(0, px(840), px(13680), 1);

    for (int b = 1; b <= 12; ++b) {
        QLabel* label =
            makeLabel(this, QStringLiteral("LAB02_%1").arg(b - 1),
                      pxRect(120, branchTop(b), 375, kCellSide), font(), qs(names.branch(b)));
        label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        branchHeads_[static_cast<std::size_t>(b - 1)] = label;
    }
    for (int r = 1; r <= orv::kMiaRowCount; ++r) {
        QLabel* star = makeLabel(this, QStringLiteral("LAB01_%1").arg(r - 1),
                                 pxRect(starLeft(r), 960, kCellSide, 600), font(),
                                 qs(names.star(model_.table()(r, 1))));
        // Two characters stacked in a narrow column.
        star->setWordWrap(true);
        star->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
        starHeads_[static_cast<std::size_t>(r - 1)] = star;
        for (int b = 1; b <= 12; ++b) {
            // The inverse of miaCellRow() and miaCellBranch(): row 2, branch 3 gives cell 14, and
            // 14 / 12 + 1 = 2, 14 % 12 + 1 = 3.
            const int c = 12 * (r - 1) + (b - 1);
            auto* cell = new ClickLabel(this);
            cell->setObjectName(QStringLiteral("LAB03_%1").arg(c));
            cell->setGeometry(pxRect(starLeft(r), branchTop(b), kCellSide, kCellSide));
            cell->setFrameShape(QFrame::Box);
            cell->setAlignment(Qt::AlignCenter);
            // Keeps QLabel from interpreting a word as rich text.
            cell->setTextFormat(Qt::PlainText);
            cell->setToolTip(QString::number(c));
            connect(cell, &ClickLabel::clicked, this, [this, c] {
                model_.stepCell(c);
                renderCell(c);
            });
            // Stored before the first renderCell(), which finds the label through this array.
            levelCells_[static_cast<std::size_t>(c)] = cell;
            renderCell(c);
        }
    }
    saveButton_->setEnabled(loadError_.isEmpty());
}

void BrightnessEditor::renderCell(int c) {
    ClickLabel* cell = levelCells_[static_cast<std::size_t>(c)];
    cell->setText(qs(model_.cellCaption(c)));
    // Colour is added but never taken away: marks are cleared by loading, which happens once,
    // before the cells exist.
    if (model_.cellMarked(c)) setBackground(cell, kEditedColour);
}

}  // namespace orv::ui
