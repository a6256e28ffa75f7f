/*
 * Lays out the transformation window: four column heads, ten stem heads and forty star choosers
 * over the model. The model is loaded before the controls are built, since each chooser takes its
 * starting position from it. A pick goes to the model's choose(), and renderChooser() then shows
 * what the model holds, so the model stays the source of both the position and the edited colour.
 * Saving and closing run in the base window through changes() and saveTable().
 */
#include "editors/ui/TransformationEditor.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>

#include "editors/ui/EditorKit.h"
#include "ui/WindowKit.h"

namespace orv::ui {
namespace {

const QString kMessageTitle = QStringLiteral("編修四化表訊息");

// The column heads: caption, left in twips, colour (化科 in the window's text colour).
struct Head {
    const char* caption;
    int left;
    // An invalid colour, as QColor() gives, means the label keeps its default text colour.
    QColor colour;
};
// Ordered by way 1..4 and indexed by way - 1. The left values place the choosers too, so moving a
// head moves its column.
const std::array<Head, 4> kHeads{{
    {"化祿", 840, QColor(0xC0, 0x40, 0x00)},
    {"化權", 2100, QColor(0x00, 0x80, 0x00)},
    {"化科", 3360, QColor()},
    {"化忌", 4620, QColor(0xC0, 0x00, 0x00)},
}};

// Stem 10 lands at 720 + 450 * 9 = 4770, above the save button at 5400.
constexpr int stemTop(int s) {
    return 720 + 450 * (s - 1);
}
constexpr int kChooserWidth = 975;

}  // namespace

TransformationEditor::TransformationEditor(const DataFolders& folders, const orv::Names& names,
                                           QWidget* parent)
    : EditorWindow(kMessageTitle, parent), model_(folders) {
    setObjectName(QStringLiteral("Form5"));
    setWindowTitle(QStringLiteral("編修四化表"));
    setWindowFlag(Qt::WindowMinimizeButtonHint, false);
    setWindowFlag(Qt::WindowMaximizeButtonHint, false);
    setAttribute(Qt::WA_QuitOnClose, false);
    setFixedSize(px(5775), px(6060));
    auto loaded = model_.load();
    // The window is still built after a failed load, but its save button stays disabled.
    if (!loaded.ok()) loadError_ = qs(loaded.error());
    build(names);
}

void TransformationEditor::build(const orv::Names& names) {
    QFont bold = font();
    bold.setBold(true);
    for (int t = 1; t <= 4; ++t) {
        const Head& head = kHeads[static_cast<std::size_t>(t - 1)];
        QLabel* label = makeLabel(this, QStringLiteral("Label2_%1").arg(t - 1),
                                  pxRect(head.left, 240, kChooserWidth, 255), bold,
                                  QString::fromUtf8(head.caption));
        if (head.colour.isValid()) setTextColour(label, head.colour);
        transformationHeads_[static_cast<std::size_t>(t - 1)] = label;
    }
    for (int s = 1; s <= 10; ++s) {
        stemHeads_[static_cast<std::size_t>(s - 1)] =
            makeLabel(this, QStringLiteral("Label1_%1").arg(s - 1),
                      pxRect(240, stemTop(s), 495, 255), font(), qs(names.stem(s)));
    }
    // Built once and shared by the forty choosers. Star 1 comes first, so list position p stands
    // for star p + 1.
    QStringList stars;
    for (const std::string& name : orv::fourChoiceNames(names)) stars << qs(name);
    for (int i = 0; i < orv::kFourChooserCount; ++i) {
        auto* combo = new QComboBox(this);
        combo->setObjectName(QStringLiteral("Combo1_%1").arg(i));
        combo->addItems(stars);
        // All twenty stars at once in the drop-down.
        combo->setMaxVisibleItems(orv::kFourChoiceCount);
        // Chooser 5 is way 2 of stem 2, which puts it at left 2100, top 1170.
        const int left = kHeads[static_cast<std::size_t>(orv::fourChooserWay(i) - 1)].left;
        combo->setGeometry(px(left), px(stemTop(orv::fourChooserStem(i))), px(kChooserWidth),
                           combo->sizeHint().height());
        // activated fires when the user picks an entry, even the one already shown, so picking the
        // same star again still marks the chooser and counts as a change. Setting the index from
        // code does not fire it.
        connect(combo, &QComboBox::activated, this, [this, i](int position) {
            model_.choose(i, position);
            renderChooser(i);
        });
        // Must precede renderChooser(), which looks the combo up in this array.
        starChoosers_[static_cast<std::size_t>(i)] = combo;
        renderChooser(i);
    }

    saveButton_ = new QPushButton(QStringLiteral("儲存"), this);
    saveButton_->setObjectName(QStringLiteral("Command1"));
    saveButton_->setGeometry(pxRect(1920, 5400, 1215, 375));
    saveButton_->setEnabled(loadError_.isEmpty());
    useSaveButton(saveButton_);
}

void TransformationEditor::renderChooser(int i) {
    QComboBox* combo = starChoosers_[static_cast<std::size_t>(i)];
    // A fresh combo shows its first entry once items are added, so the first render has to correct
    // it. Position -1, for a star outside the list, leaves the combo blank.
    const int position = model_.position(i);
    if (combo->currentIndex() != position) {
        // Silences the combo's index signals while the code moves it to match the model.
        const QSignalBlocker block(combo);
        combo->setCurrentIndex(position);
    }
    if (model_.marked(i)) {
        QPalette palette = combo->palette();
        // Styles differ in which role they paint a combo box with, so both are set.
        palette.setColor(QPalette::Button, kEditedColour);
        palette.setColor(QPalette::Base, kEditedColour);
        combo->setPalette(palette);
    }
}

}  // namespace orv::ui
