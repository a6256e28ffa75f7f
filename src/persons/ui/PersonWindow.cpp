#include "persons/ui/PersonWindow.h"

#include <QAbstractItemView>
#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFileDialog>
#include <QFontInfo>
#include <QFontMetrics>
#include <QFontMetricsF>
#include <QFrame>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPointer>
#include <QProxyStyle>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QSettings>
#include <QStyleFactory>
#include <QStyleOptionComboBox>
#include <QTimer>
#include <QTreeWidget>
#include <algorithm>

#include "cp950/TextFile.h"
#include "persons/BirthPlaces.h"
#include "ui/PictureActions.h"
#include "ui/WindowKit.h"
#include "ui/ZoomedWindow.h"

namespace orv::ui {
namespace {

const QString kCaption = QStringLiteral("使用者資料");

struct Column {
    const char* head;
    int width;  // twips
};
constexpr std::array<Column, 6> kColumns{{
    {"姓名", 1425},
    {"性別", 700},
    {"西元", 700},
    {"月", 600},
    {"日", 600},
    {"時", 2025},
}};

struct ListPlace {
    int x, y, width, height;
    const char* placeholder;
};
constexpr std::array<ListPlace, 4> kLists{{
    {1560, 600, 735, 300, "年"},
    {2640, 600, 615, 300, "月"},
    {3480, 600, 615, 300, "日"},
    {4440, 600, 1695, 300, "時"},
}};

// The captions put their words over the gaps between the controls with runs of spaces, counted in
// spaces of this width: the face the window was drawn in has narrow spaces, the free Ming face
// spaces of half an em, which would push every word under the control beside it.
constexpr int kCaptionSpaceTwips = 60;

// A caption whose runs of spaces are laid out kCaptionSpaceTwips a space, whatever the face's own
// space is; the words between them are drawn in the face as they are. The text stays as given.
class SpacedCaption : public QLabel {
  public:
    SpacedCaption(QWidget* parent, const QString& name, const QRect& place, const QFont& font,
                  const QString& text)
        : QLabel(text, parent) {
        setObjectName(name);
        setTextFormat(Qt::PlainText);
        setAlignment(Qt::AlignLeft | Qt::AlignTop);
        setMargin(0);
        setFont(font);
        setGeometry(place);
    }

  protected:
    void paintEvent(QPaintEvent* /*event*/) override {
        QPainter painter(this);
        painter.setFont(font());
        painter.setPen(palette().color(foregroundRole()));
        const QFontMetricsF metrics(font());
        const QRect room = contentsRect();
        const QString shown = text();
        qreal x = room.left();
        const qreal baseline = room.top() + metrics.ascent();
        for (qsizetype at = 0; at < shown.size();) {
            qsizetype end = at;
            const bool spaces = shown[at] == QLatin1Char(' ');
            while (end < shown.size() && (shown[end] == QLatin1Char(' ')) == spaces) ++end;
            if (spaces) {
                x += static_cast<qreal>(end - at) *
                     ZoomedWindow::zoomOf(this).px(kCaptionSpaceTwips);
            } else {
                const QString word = shown.mid(at, end - at);
                painter.drawText(QPointF(x, baseline), word);
                x += metrics.horizontalAdvance(word);
            }
            at = end;
        }
    }
};

// The style's own drop-down arrow takes a third of the narrow year list; this one is as narrow as
// the layout's lists were drawn with, at the window's zoom, and their text starts just inside the
// frame. The lists drop
// down under the box, as many entries at once as the list says, rather than as a menu over it
// that would show all 143 years.
class DateListStyle : public QProxyStyle {
  public:
    using QProxyStyle::QProxyStyle;

    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returned) const override {
        if (hint == SH_ComboBox_Popup) return 0;
        return QProxyStyle::styleHint(hint, option, widget, returned);
    }

    QRect subControlRect(ComplexControl control, const QStyleOptionComplex* option, SubControl part,
                         const QWidget* widget) const override {
        QRect rect = QProxyStyle::subControlRect(control, option, part, widget);
        if (control != CC_ComboBox) return rect;
        constexpr int kPlainArrow = 16;
        constexpr int kInset = 2;
        const int arrowWidth = ZoomedWindow::zoomOf(widget).scaled(kPlainArrow);
        const QRect box = option->rect;
        const QRect arrow(box.right() - arrowWidth + 1, box.top(), arrowWidth, box.height());
        if (part == SC_ComboBoxArrow) {
            rect = arrow;
        } else if (part == SC_ComboBoxEditField) {
            rect = QRect(QPoint(box.left() + kInset, rect.top()),
                         QPoint(arrow.left() - 1, rect.bottom()));
        } else {
            return rect;
        }
        return visualRect(option->direction, box, rect);
    }
};

// The room a closed list gives its chosen entry: the text field, less the pixel that the label
// keeps clear on either side.
int listTextRoom(const QComboBox* combo) {
    QStyleOptionComboBox option;
    option.initFrom(combo);
    option.editable = combo->isEditable();
    option.frame = combo->hasFrame();
    const QRect field = combo->style()->subControlRect(QStyle::CC_ComboBox, &option,
                                                       QStyle::SC_ComboBoxEditField, combo);
    return field.width() - 2;
}

// A list's text in the largest size of the window's face, up to its own, at which every entry
// and the placeholder show whole ("1975" in the year list, "晚子(23:00-23:59)" in the hour list).
void fitListFont(QComboBox* combo, const QFont& face) {
    constexpr int kSmallestPixels = 8;
    QStringList texts{combo->placeholderText()};
    for (int k = 0; k < combo->count(); ++k) texts << combo->itemText(k);
    const int room = listTextRoom(combo);
    QFont font = face;
    for (int size = QFontInfo(face).pixelSize(); size >= kSmallestPixels; --size) {
        font.setPixelSize(size);
        const QFontMetricsF metrics(font);
        const bool fits = std::all_of(texts.cbegin(), texts.cend(), [&](const QString& text) {
            return metrics.horizontalAdvance(text) <= room;
        });
        if (fits) break;
    }
    if (combo->font() != font) combo->setFont(font);
}

// The drop-down shows every entry whole in the list's own face, however small the closed box
// had to make it: it is as wide as its widest entry needs.
void sizeDropDown(QComboBox* combo, const QFont& face) {
    QAbstractItemView* view = combo->view();
    // A face of its own, so that the closed box's smaller one does not pass down to the view.
    QFont full = face;
    full.setPixelSize(QFontInfo(face).pixelSize());
    if (view->font() != full || !view->testAttribute(Qt::WA_SetFont)) view->setFont(full);
    const QFontMetrics metrics(full);
    int widest = 0;
    for (int k = 0; k < combo->count(); ++k) {
        widest = std::max(widest, metrics.horizontalAdvance(combo->itemText(k)));
    }
    const QStyle* style = view->style();
    // The item's text margins, the view's frame and, for a long list, its scroll bar.
    int width = widest + 2 * (style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, view) + 1) +
                2 * view->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, view) + 4;
    if (combo->count() > combo->maxVisibleItems()) {
        width += style->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, view);
    }
    view->setMinimumWidth(width);
}

// A date list. Its drop-down opens at the chosen entry, or at openAt while none is chosen. The
// year list also takes a year typed on the keyboard: the last four digits typed choose the year
// they spell, in the closed list as in its drop-down; digits that spell no year choose nothing.
class DateList : public QComboBox {
  public:
    DateList(QWidget* parent, bool typedYears) : QComboBox(parent), typedYears_(typedYears) {
        if (typedYears_) view()->installEventFilter(this);
    }

    void setOpenAt(int row) { openAt_ = row; }

    void showPopup() override {
        QComboBox::showPopup();
        const int row = currentIndex() >= 0 ? currentIndex() : openAt_;
        if (row < 0 || row >= count()) return;
        const QModelIndex at = model()->index(row, modelColumn(), rootModelIndex());
        if (currentIndex() < 0) view()->setCurrentIndex(at);
        view()->scrollTo(at, QAbstractItemView::PositionAtCenter);
    }

  protected:
    void keyPressEvent(QKeyEvent* event) override {
        const int row = typedYears_ ? typedYear(event) : kNotADigit;
        if (row == kNotADigit) {
            QComboBox::keyPressEvent(event);
            return;
        }
        event->accept();
        if (row >= 0 && row != currentIndex()) {
            setCurrentIndex(row);
            emit activated(row);
        }
    }

    void focusOutEvent(QFocusEvent* event) override {
        // What was typed before the list lost the keyboard does not start the next year.
        if (!view()->isVisible()) typed_.clear();
        QComboBox::focusOutEvent(event);
    }

    // In the open drop-down a typed year is only marked; Enter or a click chooses it.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == view() && event->type() == QEvent::KeyPress) {
            const int row = typedYear(static_cast<QKeyEvent*>(event));
            if (row == kNotADigit) return QComboBox::eventFilter(watched, event);
            if (row >= 0) {
                const QModelIndex at = model()->index(row, modelColumn(), rootModelIndex());
                view()->setCurrentIndex(at);
                view()->scrollTo(at, QAbstractItemView::PositionAtCenter);
            }
            return true;
        }
        return QComboBox::eventFilter(watched, event);
    }

  private:
    static constexpr int kNotADigit = -2;

    // The entry the digits typed so far spell, -1 for none, or kNotADigit for any other key.
    int typedYear(const QKeyEvent* event) {
        const QString text = event->text();
        const bool digit = text.size() == 1 && text[0] >= QLatin1Char('0') &&
                           text[0] <= QLatin1Char('9') &&
                           !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
        if (!digit) {
            typed_.clear();
            return kNotADigit;
        }
        typed_ = (typed_ + text).right(4);
        return typed_.size() == 4 ? findText(typed_, Qt::MatchExactly) : -1;
    }

    bool typedYears_;
    int openAt_ = -1;
    QString typed_;
};

QPushButton* makeButton(QWidget* parent, const QString& name, const QRect& place,
                        const QString& caption) {
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(name);
    button->setGeometry(place);
    // Enter presses the button that has the keyboard.
    button->setAutoDefault(true);
    return button;
}

}  // namespace

PersonWindow::PersonWindow(const std::filesystem::path& folder, const orv::Names& names,
                           int previewHour, QWidget* parent)
    : QWidget(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint),
      model_(folder, names.HourNames, previewHour) {
    setObjectName(QStringLiteral("Form2"));
    setAttribute(Qt::WA_QuitOnClose, false);
    // The rows of the calendar, the clock time and the birth place sit below the hint line.
    setFixedSize(px(6375), px(9630));
    build();
    auto loaded = model_.load();
    if (!loaded.ok()) loadError_ = qs(loaded.error());
    loadEntrySettings();
    render();
}

void PersonWindow::build() {
    const QFont font = ming(11.25);
    // 性別 ends left of the sex buttons' frame; 年, 月 and 日 follow their lists.
    nameCaption_ = new SpacedCaption(this, QStringLiteral("Label1_0"), pxRect(120, 120, 6015, 255),
                                     font, QStringLiteral("姓名                            性別"));
    birthCaption_ =
        new SpacedCaption(this, QStringLiteral("Label1_1"), pxRect(120, 600, 6015, 255), font,
                          QStringLiteral("生日資料 西元             年            月          日"
                                         "            時"));

    nameBox_ = new QLineEdit(this);
    nameBox_->setObjectName(QStringLiteral("Text1"));
    nameBox_->setGeometry(pxRect(600, 120, 1455, 330));
    nameBox_->setFont(font);
    connect(nameBox_, &QLineEdit::textChanged, this,
            [this](const QString& text) { model_.setName(text.toStdString()); });

    sexFrame_ = new QFrame(this);
    sexFrame_->setObjectName(QStringLiteral("Frame1"));
    sexFrame_->setFrameShape(QFrame::NoFrame);
    // Opaque, as frames are.
    sexFrame_->setAutoFillBackground(true);
    sexFrame_->setGeometry(pxRect(2760, 0, 1335, 495));
    const std::array<const char*, 2> sexes{"男", "女"};
    for (int i = 0; i < 2; ++i) {
        auto* option =
            new QRadioButton(QString::fromUtf8(sexes[static_cast<std::size_t>(i)]), sexFrame_);
        option->setObjectName(QStringLiteral("Option1_%1").arg(i));
        option->setGeometry(pxRect(120 + 600 * i, 120, 615, 255));
        option->setFont(font);
        connect(option, &QRadioButton::toggled, this, [this, i](bool on) {
            if (on) model_.chooseSex(i);
        });
        sexButtons_[static_cast<std::size_t>(i)] = option;
    }

    castButton_ = makeButton(this, QStringLiteral("Command4"), pxRect(4440, 120, 1815, 375),
                             QStringLiteral("排盤"));
    // Enter anywhere else in the window casts (keyPressEvent).
    castButton_->setDefault(true);
    connect(castButton_, &QPushButton::clicked, this, &PersonWindow::clickCast);

    for (int i = 0; i < 4; ++i) {
        const ListPlace& place = kLists[static_cast<std::size_t>(i)];
        auto* combo = new DateList(this, i == orv::kYearList);
        combo->setObjectName(QStringLiteral("Combo1_%1").arg(i));
        combo->setGeometry(pxRect(place.x, place.y, place.width, place.height));
        combo->setPlaceholderText(QString::fromUtf8(place.placeholder));
        // Only a choice from the list counts; typed text is never taken as it stands.
        combo->setEditable(false);
        connect(combo, &QComboBox::activated, this, [this, i](int index) {
            model_.chooseEntry(i, index);
            render();
        });
        dateLists_[static_cast<std::size_t>(i)] = combo;
    }
    // Made after the lists, so that it outlives them.
    auto* listStyle = new DateListStyle(QStyleFactory::create(style()->name()));
    listStyle->setParent(this);
    for (QComboBox* combo : dateLists_) {
        combo->setStyle(listStyle);
        fitListFont(combo, this->font());
        sizeDropDown(combo, this->font());
    }

    insertButton_ = makeButton(this, QStringLiteral("Command1"), pxRect(240, 1080, 735, 255),
                               QStringLiteral("輸入"));
    modifyButton_ = makeButton(this, QStringLiteral("Command2"), pxRect(1080, 1080, 735, 255),
                               QStringLiteral("修改"));
    deleteButton_ = makeButton(this, QStringLiteral("Command3"), pxRect(1920, 1080, 735, 255),
                               QStringLiteral("刪除"));
    for (QPushButton* button : {insertButton_, modifyButton_, deleteButton_}) {
        // The colour of title-bar text, as the buttons of this window have always been.
        QPalette palette = button->palette();
        palette.setColor(QPalette::Button,
                         palette.color(QPalette::Active, QPalette::HighlightedText));
        button->setPalette(palette);
    }
    connect(insertButton_, &QPushButton::clicked, this, &PersonWindow::clickInsert);
    connect(modifyButton_, &QPushButton::clicked, this, &PersonWindow::clickModify);
    connect(deleteButton_, &QPushButton::clicked, this, &PersonWindow::clickDelete);

    previewLine_ =
        makeLabel(this, QStringLiteral("Label3"), pxRect(2880, 1050, 3495, 375), this->font());
    setTextColour(previewLine_, QColor(0xC0, 0x00, 0x00));

    personRows_ = new QTreeWidget(this);
    personRows_->setObjectName(QStringLiteral("ListView1"));
    personRows_->setGeometry(pxRect(120, 1320, 6135, 6375));
    personRows_->setRootIsDecorated(false);
    personRows_->setItemsExpandable(false);
    personRows_->setUniformRowHeights(true);
    personRows_->setSortingEnabled(false);
    personRows_->setSelectionMode(QAbstractItemView::SingleSelection);
    personRows_->setSelectionBehavior(QAbstractItemView::SelectRows);
    personRows_->setColumnCount(static_cast<int>(kColumns.size()));
    QStringList heads;
    for (const Column& column : kColumns) heads << QString::fromUtf8(column.head);
    personRows_->setHeaderLabels(heads);
    personRows_->header()->setStretchLastSection(false);
    for (int c = 0; c < static_cast<int>(kColumns.size()); ++c) {
        personRows_->setColumnWidth(c, px(kColumns[static_cast<std::size_t>(c)].width));
    }
    connect(personRows_, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* item, int) {
        model_.clickRow(personRows_->indexOfTopLevelItem(item));
        render();
    });
    // A double-click casts the person of the row.
    connect(personRows_, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem* item, int) {
        model_.clickRow(personRows_->indexOfTopLevelItem(item));
        render();
        clickCast();
    });

    hintLine_ = makeLabel(this, QStringLiteral("Label2"), pxRect(120, 7800, 6135, 375), font,
                          QStringLiteral("滑鼠點使用者資料，再按【排盤】可進入主程式排盤。"));
    hintLine_->setAlignment(Qt::AlignHCenter | Qt::AlignTop);

    buildBirthMoment();

    // The keyboard follows the entry: name, sex, the calendar, the date from year to hour, the
    // clock time and the place, the CSV export and import beside them, the four commands, then
    // the list.
    const std::array<QWidget*, 21> order{nameBox_,
                                         sexButtons_[0],
                                         sexButtons_[1],
                                         calendarOptions_[0],
                                         calendarOptions_[1],
                                         dateLists_[0],
                                         dateLists_[1],
                                         dateLists_[2],
                                         dateLists_[3],
                                         clockBox_,
                                         solarCheck_,
                                         placeList_,
                                         longitudeBox_,
                                         zoneBox_,
                                         exportCsvButton_,
                                         importCsvButton_,
                                         insertButton_,
                                         modifyButton_,
                                         deleteButton_,
                                         castButton_,
                                         personRows_};
    for (std::size_t k = 1; k < order.size(); ++k) setTabOrder(order[k - 1], order[k]);
}

void PersonWindow::buildBirthMoment() {
    const QFont font = ming(11.25);
    const auto caption = [&](const char* name, const QRect& place, const char* text) {
        makeLabel(this, QLatin1String(name), place, font, QString::fromUtf8(text));
    };
    calendarButtons_ = new QButtonGroup(this);
    const std::array<const char*, 2> calendars{"陽曆", "陰曆"};
    const std::array<const char*, 2> calendarNames{"CalendarSolar", "CalendarLunar"};
    for (int i = 0; i < 2; ++i) {
        auto* option =
            new QRadioButton(QString::fromUtf8(calendars[static_cast<std::size_t>(i)]), this);
        option->setObjectName(QLatin1String(calendarNames[static_cast<std::size_t>(i)]));
        option->setGeometry(pxRect(120 + 840 * i, 8250, 840, 300));
        option->setFont(font);
        calendarButtons_->addButton(option, i);
        calendarOptions_[static_cast<std::size_t>(i)] = option;
    }
    connect(calendarButtons_, &QButtonGroup::idToggled, this, [this](int id, bool on) {
        if (!on) return;
        model_.chooseCalendar(static_cast<orv::EntryCalendar>(id));
        saveEntrySettings();
        render();
    });

    caption("ClockCaption", pxRect(1920, 8280, 480, 255), "時間");
    clockBox_ = new QLineEdit(this);
    clockBox_->setObjectName(QStringLiteral("ClockTime"));
    clockBox_->setGeometry(pxRect(2400, 8250, 840, 300));
    clockBox_->setFont(font);
    clockBox_->setPlaceholderText(QStringLiteral("HH:MM"));
    clockBox_->setMaxLength(5);
    clockBox_->setValidator(new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("([01]?[0-9]|2[0-3])?(:[0-5]?[0-9]?)?")), clockBox_));
    connect(clockBox_, &QLineEdit::textChanged, this, [this](const QString& text) {
        model_.setClockText(text.toStdString());
        render();
    });

    solarCheck_ = new QCheckBox(QStringLiteral("真太陽時"), this);
    solarCheck_->setObjectName(QStringLiteral("SolarTime"));
    solarCheck_->setGeometry(pxRect(3480, 8250, 1500, 300));
    solarCheck_->setFont(font);
    connect(solarCheck_, &QCheckBox::toggled, this, [this](bool on) {
        model_.setSolarTime(on);
        render();
    });

    caption("PlaceCaption", pxRect(120, 8640, 720, 255), "出生地");
    placeList_ = new QComboBox(this);
    placeList_->setObjectName(QStringLiteral("BirthPlace"));
    placeList_->setGeometry(pxRect(840, 8610, 1320, 300));
    placeList_->setFont(font);
    placeList_->addItem(QStringLiteral("自訂"));
    for (const orv::BirthPlace& place : orv::birthPlaces()) {
        placeList_->addItem(QString::fromUtf8(place.name.data(), qsizetype(place.name.size())));
    }
    placeList_->setMaxVisibleItems(20);
    connect(placeList_, &QComboBox::activated, this, [this](int index) {
        model_.choosePlace(index - 1);
        saveEntrySettings();
        render();
    });

    caption("LongitudeCaption", pxRect(2280, 8640, 480, 255), "經度");
    longitudeBox_ = new QLineEdit(this);
    longitudeBox_->setObjectName(QStringLiteral("Longitude"));
    longitudeBox_->setGeometry(pxRect(2760, 8610, 840, 300));
    longitudeBox_->setFont(font);
    longitudeBox_->setToolTip(QStringLiteral("度，東經為正、西經為負"));
    connect(longitudeBox_, &QLineEdit::textEdited, this, [this](const QString& text) {
        model_.setLongitudeText(text.trimmed().toStdString());
        saveEntrySettings();
        render();
    });

    caption("ZoneCaption", pxRect(3720, 8640, 480, 255), "時區");
    zoneBox_ = new QLineEdit(this);
    zoneBox_->setObjectName(QStringLiteral("TimeZone"));
    zoneBox_->setGeometry(pxRect(4200, 8610, 2055, 300));
    zoneBox_->setFont(font);
    zoneBox_->setToolTip(QStringLiteral("IANA 時區名稱，例如 Asia/Taipei"));
    connect(zoneBox_, &QLineEdit::textEdited, this, [this](const QString& text) {
        model_.setZoneText(text.trimmed().toStdString());
        saveEntrySettings();
        render();
    });

    solarLine_ =
        makeLabel(this, QStringLiteral("SolarSteps"), pxRect(120, 8985, 6135, 600), ming(9.75));
    solarLine_->setWordWrap(true);

    // At the end of the calendar's row: the list to and from a CSV file.
    exportCsvButton_ = makeButton(this, QStringLiteral("ExportCsv"), pxRect(5040, 8250, 585, 300),
                                  QStringLiteral("匯出"));
    exportCsvButton_->setToolTip(QStringLiteral("把使用者資料匯出為 CSV 檔 (UTF-8)"));
    importCsvButton_ = makeButton(this, QStringLiteral("ImportCsv"), pxRect(5670, 8250, 585, 300),
                                  QStringLiteral("匯入"));
    importCsvButton_->setToolTip(
        QStringLiteral("從 CSV 檔匯入使用者資料，欄位：姓名,性別,日期 (YYYY-MM-DD),時辰"));
    for (QPushButton* button : {exportCsvButton_, importCsvButton_}) button->setFont(font);
    connect(exportCsvButton_, &QPushButton::clicked, this, &PersonWindow::clickExportCsv);
    connect(importCsvButton_, &QPushButton::clicked, this, &PersonWindow::clickImportCsv);
    setTextColour(solarLine_, QColor(0x00, 0x00, 0xC0));
}

namespace {

QSettings entrySettings() {
    return QSettings(QStringLiteral("Orvane"), QStringLiteral("orvane"));
}

}  // namespace

void PersonWindow::loadEntrySettings() {
    const QSettings settings = entrySettings();
    const int calendar = settings.value(QStringLiteral("entry/calendar"), 0).toInt();
    if (calendar == 1) model_.chooseCalendar(orv::EntryCalendar::Lunar);
    const QString longitude = settings.value(QStringLiteral("entry/longitude")).toString();
    const QString zone = settings.value(QStringLiteral("entry/zone")).toString();
    if (!zone.isEmpty()) model_.setZoneText(zone.toStdString());
    if (!longitude.isEmpty()) model_.setLongitudeText(longitude.toStdString());
}

void PersonWindow::saveEntrySettings() const {
    QSettings settings = entrySettings();
    const orv::PersonListState& s = model_.state();
    settings.setValue(QStringLiteral("entry/calendar"), static_cast<int>(s.calendar));
    settings.setValue(QStringLiteral("entry/longitude"), qs(s.longitudeText));
    settings.setValue(QStringLiteral("entry/zone"), qs(s.zoneText));
}

void PersonWindow::render() {
    const orv::PersonListState& s = model_.state();
    setWindowTitle(qs(s.caption));
    if (nameBox_->text() != qs(s.nameText)) {
        const QSignalBlocker block(nameBox_);
        nameBox_->setText(qs(s.nameText));
    }
    for (int i = 0; i < 2; ++i) {
        QRadioButton* option = sexButtons_[static_cast<std::size_t>(i)];
        if (option->isChecked() != (s.sexButton == i)) {
            const QSignalBlocker block(option);
            option->setChecked(s.sexButton == i);
        }
    }
    for (int i = 0; i < 4; ++i) renderList(i);
    setFittedText(previewLine_, this->font(), qs(s.previewText));
    renderBirthMoment();
    hintLine_->setEnabled(s.label2Enabled);
    modifyButton_->setEnabled(s.command2Enabled);
    deleteButton_->setEnabled(s.command3Enabled);
    renderRows();
    if (s.nameFocusWanted) {
        nameBox_->setFocus();
        model_.focusTaken();
    }
}

void PersonWindow::renderBirthMoment() {
    const orv::PersonListState& s = model_.state();
    QAbstractButton* calendar = calendarButtons_->button(static_cast<int>(s.calendar));
    if (calendar && !calendar->isChecked()) {
        const QSignalBlocker block(calendarButtons_);
        calendar->setChecked(true);
    }
    const auto setText = [](QLineEdit* box, const QString& text) {
        if (box->text() == text) return;
        const QSignalBlocker block(box);
        box->setText(text);
    };
    setText(clockBox_, qs(s.clockText));
    setText(longitudeBox_, qs(s.longitudeText));
    setText(zoneBox_, qs(s.zoneText));
    if (solarCheck_->isChecked() != s.solarTimeOn) {
        const QSignalBlocker block(solarCheck_);
        solarCheck_->setChecked(s.solarTimeOn);
    }
    if (placeList_->currentIndex() != s.placeIndex + 1) {
        const QSignalBlocker block(placeList_);
        placeList_->setCurrentIndex(s.placeIndex + 1);
    }
    for (QWidget* place : std::initializer_list<QWidget*>{placeList_, longitudeBox_, zoneBox_})
        place->setEnabled(s.solarTimeOn);
    solarLine_->setText(qs(s.solarText));
}

void PersonWindow::renderList(int i) {
    const orv::EntryList& list = model_.state().lists[static_cast<std::size_t>(i)];
    QComboBox* combo = dateLists_[static_cast<std::size_t>(i)];
    const QSignalBlocker block(combo);
    bool same = combo->count() == static_cast<int>(list.items.size());
    for (int k = 0; same && k < combo->count(); ++k) {
        same = combo->itemText(k) == qs(list.items[static_cast<std::size_t>(k)]);
    }
    if (!same) {
        combo->clear();
        for (const std::string& item : list.items) combo->addItem(qs(item));
        fitListFont(combo, this->font());
        sizeDropDown(combo, this->font());
    }
    static_cast<DateList*>(combo)->setOpenAt(list.openAt);
    if (combo->currentIndex() != list.selected) combo->setCurrentIndex(list.selected);
    if (list.dropItems > 0) combo->setMaxVisibleItems(list.dropItems);
    combo->setEnabled(list.enabled);
}

void PersonWindow::renderRows() {
    const auto& rows = model_.rows();
    const int count = static_cast<int>(rows.size());
    while (personRows_->topLevelItemCount() > count) {
        delete personRows_->takeTopLevelItem(personRows_->topLevelItemCount() - 1);
    }
    while (personRows_->topLevelItemCount() < count) {
        personRows_->addTopLevelItem(new QTreeWidgetItem());
    }
    for (int r = 0; r < count; ++r) {
        QTreeWidgetItem* item = personRows_->topLevelItem(r);
        for (int f = 1; f <= orv::kPersonFields; ++f) {
            const QString text = qs(rows[static_cast<std::size_t>(r)].field(f));
            if (item->text(f - 1) != text) item->setText(f - 1, text);
        }
    }
    const int selected = model_.state().selectedRow;
    const QSignalBlocker block(personRows_);
    if (selected >= 0 && selected < count) {
        personRows_->setCurrentItem(personRows_->topLevelItem(selected));
    } else {
        personRows_->clearSelection();
    }
}

void PersonWindow::report(const orv::Outcome<orv::Done>& done) {
    if (done.ok()) return;
    showNotice(this, QMessageBox::Warning, kCaption, qs(done.error()));
}

void PersonWindow::clickInsert() {
    report(model_.insert());
    render();
}

void PersonWindow::clickModify() {
    report(model_.modify());
    render();
}

void PersonWindow::clickDelete() {
    const orv::PersonRow* person = model_.selectedPerson();
    if (!person) return;
    const QString who = person->field(1).empty()
                            ? QStringLiteral("（沒有姓名）")
                            : QStringLiteral("「%1」").arg(qs(person->field(1)));
    const QString question = QStringLiteral("確定要刪除第 %1 筆 %2 的資料嗎？刪除後無法復原。")
                                 .arg(model_.state().selectedRow + 1)
                                 .arg(who);
    if (!askOkCancel(this, QMessageBox::Question, kCaption, question)) return;
    report(model_.remove());
    render();
}

void PersonWindow::clickCast() {
    QPointer<PersonWindow> alive(this);
    emit clearChartRequested();
    if (!alive) return;
    const auto person = model_.cast();
    if (!person) {
        // Why not: a list still to choose, a date the calendar lacks, a place the true solar
        // time cannot use.
        const std::string problem = model_.castProblem();
        if (!problem.empty()) report(orv::Outcome<orv::Done>::failure(problem));
        return;
    }
    emit castRequested(*person);
}

QString PersonWindow::askCsvFile(bool saving) {
    QFileDialog dialog(
        this, saving ? QStringLiteral("匯出使用者資料") : QStringLiteral("匯入使用者資料"));
    dialog.setAcceptMode(saving ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(saving ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    dialog.setNameFilters({QStringLiteral("CSV 檔 (*.csv)"), QStringLiteral("所有檔案 (*)")});
    dialog.setDefaultSuffix(QStringLiteral("csv"));
    if (saving) dialog.selectFile(QStringLiteral("使用者資料.csv"));
    if (runDialog(dialog) != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
    return dialog.selectedFiles().first();
}

void PersonWindow::clickExportCsv() {
    const QString file = askCsvFile(true);
    if (file.isEmpty()) return;
    const std::filesystem::path path(file.toStdU16String());
    auto written = orv::writeExportFile(path, model_.exportCsv());
    if (!written.ok()) {
        report(orv::Outcome<orv::Done>::failure("無法匯出使用者資料：" + written.error()));
        return;
    }
    showNotice(this, QMessageBox::Information, kCaption,
               QStringLiteral("已匯出 %1 筆使用者資料。").arg(model_.rows().size()));
}

namespace {

// The lines a notice lists in full; a longer list shows these and says how many there are.
constexpr qsizetype kNoticeLines = 10;

// A notice with a list under its text: up to kNoticeLines lines in the box itself, a longer list
// in the details of a box run through runDialog.
void showListNotice(QWidget* parent, QMessageBox::Icon icon, const QString& text,
                    const QStringList& lines) {
    if (lines.size() <= kNoticeLines) {
        showNotice(parent, icon, kCaption,
                   lines.isEmpty() ? text : text + u'\n' + lines.join(u'\n'));
        return;
    }
    // A box as tall as the screen would push its button out of reach: every line is in the
    // details, which scroll.
    QMessageBox box(icon, kCaption,
                    text + u'\n' + lines.first(kNoticeLines).join(u'\n') +
                        QStringLiteral("\n……共 %1 行，這裡只列出前 %2 行，全部列在「詳細資料」中。")
                            .arg(lines.size())
                            .arg(kNoticeLines),
                    QMessageBox::Ok, parent);
    box.setObjectName(QStringLiteral("ImportReport"));
    box.setDetailedText(lines.join(u'\n'));
    setChineseButtonTexts(box);
    runDialog(box);
}

}  // namespace

void PersonWindow::clickImportCsv() {
    const QString file = askCsvFile(false);
    if (file.isEmpty()) return;
    const std::filesystem::path path(file.toStdU16String());
    auto bytes = orv::readCsvFile(path);
    if (!bytes.ok()) {
        report(orv::Outcome<orv::Done>::failure("無法讀取匯入的檔案：" + bytes.error()));
        return;
    }
    auto imported = model_.importCsv(bytes.value());
    render();
    if (!imported.ok()) {
        report(orv::Outcome<orv::Done>::failure("匯入失敗，使用者資料未變更：" + imported.error()));
        return;
    }
    const orv::CsvImportResult& result = imported.value();
    QString text = QStringLiteral("已匯入 %1 筆，未匯入 %2 筆。")
                       .arg(result.imported)
                       .arg(result.refused.size());
    if (result.duplicates > 0) {
        text += QStringLiteral("另有 %1 筆與清單中或檔案中前面的資料完全相同，已略過。")
                    .arg(result.duplicates);
    }
    QStringList refused;
    for (const orv::FileProblem& problem : result.refused) refused << qs(problem.what);
    showListNotice(this, result.refused.empty() ? QMessageBox::Information : QMessageBox::Warning,
                   text, refused);
}

bool PersonWindow::event(QEvent* event) {
    if (event->type() != zoomChangedEvent()) return QWidget::event(event);
    // The lists' faces and the columns follow the window's face at its new size.
    const Zoom zoom = ZoomedWindow::zoomOf(this);
    for (QComboBox* combo : dateLists_) {
        fitListFont(combo, font());
        sizeDropDown(combo, font());
    }
    for (int c = 0; c < static_cast<int>(kColumns.size()); ++c) {
        personRows_->setColumnWidth(c, zoom.px(kColumns[static_cast<std::size_t>(c)].width));
    }
    return true;
}

void PersonWindow::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() != QEvent::ActivationChange || !isActiveWindow()) return;
    // The first activation starts the entry; later ones (back from a notice or another window)
    // leave it as it is.
    model_.activate();
    render();
}

void PersonWindow::keyPressEvent(QKeyEvent* event) {
    // What a focused button, list or drop-down does not take itself.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        clickCast();
        return;
    }
    if (event->key() == Qt::Key_Escape) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}

void PersonWindow::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (shownOnce_) return;
    shownOnce_ = true;
    centreOnScreen(this);
    if (loadError_.isEmpty()) return;
    // Told once the window is up, so the notice has the window to stand over.
    QTimer::singleShot(
        0, this, [this] { report(orv::Outcome<orv::Done>::failure(loadError_.toStdString())); });
}

void PersonWindow::closeEvent(QCloseEvent* event) {
    // Every change is saved as it is made, so the window may always be left: the main window
    // goes on as it was, with no chart cast.
    event->accept();
    emit closed();
}

}  // namespace orv::ui
