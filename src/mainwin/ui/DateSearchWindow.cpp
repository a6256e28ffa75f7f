/*
 * Lets the user collect search conditions, runs them over a range of dates on a worker thread and
 * lists the matching hours. The conditions are kept as query words: addCondition checks each one
 * alone, and startSearch parses them together into a new Run, which window and worker share. The
 * worker writes matches and summary there and sets finished last, while pollSearch, driven by a
 * timer on the window's thread, reads the counters and then takes the results over. MatchRows only
 * borrows the window's matches_, so it is reset around each change. Closing and destruction both
 * go through stopWorker, which cancels and joins.
 */
#include "mainwin/ui/DateSearchWindow.h"

#include <QAbstractTableModel>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QTreeView>
#include <QVBoxLayout>
#include <cstdio>

#include "flying/JiReport.h"
#include "mainwin/ui/MainWindow.h"
#include "mainwin/ui/OwnedWindow.h"
#include "patterns/Patterns.h"
#include "ui/WindowKit.h"

namespace orv::ui {

// The worker's side: the request it runs, its counters, and the answer once done.
struct DateSearchWindow::Run {
    // The run has its own names and rules members, so the worker is handed no reference into the
    // main window's model.
    Names names;
    RuleFiles rules;
    SearchRequest request;
    // Set by the window and reached by the search through request.cancel; atomic because two
    // threads use it at once.
    std::atomic<bool> cancel{false};
    std::atomic<std::int64_t> daysDone{0};
    std::atomic<bool> finished{false};
    std::int64_t total = 0;
    // Written by the worker before `finished`: the first kListedMatches matches, and how the
    // search ended (every match counted).
    std::vector<SearchMatch> listed;
    SearchSummary summary;
};

namespace {

// The values are the row numbers of the kind box, so their order has to match the addItems call in
// the constructor: 命宮在 is row 2, kLifeBranch.
enum Kind { kStarInPalace, kPattern, kLifeBranch, kBodyPalace, kBureau, kJiHeading };
constexpr int kPollMs = 40;
// The matches the list shows at most: more than a person reads, and a search of the whole
// table with a loose query finds hundreds of thousands, each with its evidence.
constexpr std::size_t kListedMatches = 20000;
constexpr int kBureauLine = 11;

QDate qdate(const std::chrono::year_month_day& d) {
    return QDate(static_cast<int>(d.year()), static_cast<int>(static_cast<unsigned>(d.month())),
                 static_cast<int>(static_cast<unsigned>(d.day())));
}

std::chrono::year_month_day ymd(const QDate& d) {
    return std::chrono::year{d.year()} / d.month() / d.day();
}

void addUnique(QComboBox* box, const std::string& text) {
    const QString name = qs(text).trimmed();
    // Blank and repeated names are dropped, so a row in the box need not equal the name's number,
    // and addCondition has to go by the text shown, not by the index.
    if (!name.isEmpty() && box->findText(name) < 0) box->addItem(name);
}

// "<<自化忌>>" as the list shows it: 自化忌.
std::string headingWord(std::string_view heading) {
    std::string word(heading);
    for (const std::string mark : {"<<", ">>"}) {
        for (std::size_t at; (at = word.find(mark)) != std::string::npos;) word.erase(at, 2);
    }
    return word;
}

// "5 辰(07:00-08:59)": the period's number and its label without the padding.
QString hourText(int hour, const Names& names) {
    std::string label;
    // No byte of a multi-byte UTF-8 character equals a space, so testing byte by byte cannot split
    // one.
    for (const char c : names.HourNames(hour)) {
        if (c != ' ') label += c;
    }
    return QStringLiteral("%1 %2").arg(hour).arg(qs(label));
}

QString lunarText(const SearchMatch& m) {
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%s%02d-%02d", m.birth.lunarYear(),
                  m.dateState.LeapFlag == 2 ? "閏" : "", m.birth.lunarMonth(), m.birth.lunarDay());
    return QStringLiteral("農曆 ") + qs(text);
}

QString pillarsText(const SearchMatch& m, const Names& names) {
    QStringList pillars;
    for (int p = 1; p <= 4; ++p) {
        pillars << qs(names.stem(m.birth.pillarStem(p).number()) +
                      names.branch(m.birth.pillarBranch(p).number()));
    }
    return pillars.join(QLatin1Char(' '));
}

}  // namespace

// The matches as rows, each text made when the view asks for it: a search of the whole table
// may find tens of thousands.
class MatchRows : public QAbstractTableModel {
  public:
    MatchRows(const Names& names, QObject* parent) : QAbstractTableModel(parent), names_(names) {}
    // Borrows the vector without owning it; null means an empty table. The begin and end calls
    // bracket the swap so that the view drops its old indexes. The vector must stay put and
    // unchanged until the next reset, since rowCount and data read it directly.
    void reset(const std::vector<SearchMatch>* matches) {
        beginResetModel();
        matches_ = matches;
        endResetModel();
    }
    int rowCount(const QModelIndex& parent = {}) const override {
        return parent.isValid() || !matches_ ? 0 : static_cast<int>(matches_->size());
    }
    int columnCount(const QModelIndex& = {}) const override { return 5; }
    QVariant data(const QModelIndex& index, int role) const override {
        if (role != Qt::DisplayRole || !matches_ || index.row() >= rowCount()) return {};
        const SearchMatch& m = (*matches_)[static_cast<std::size_t>(index.row())];
        switch (index.column()) {
            case 0:
                return qdate(m.date).toString(QStringLiteral("yyyy-MM-dd"));
            case 1:
                return hourText(m.hourPeriod, names_);
            case 2:
                return lunarText(m);
            case 3:
                return pillarsText(m, names_);
            default: {
                QStringList evidence;
                for (const std::string& e : m.evidence) evidence << qs(e);
                return evidence.join(QStringLiteral("  "));
            }
        }
    }
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override {
        if (orientation != Qt::Horizontal || role != Qt::DisplayRole) return {};
        static const QStringList heads = {QStringLiteral("西元"), QStringLiteral("時辰"),
                                          QStringLiteral("農曆"), QStringLiteral("四柱"),
                                          QStringLiteral("依據")};
        return heads.value(section);
    }

  private:
    const Names& names_;
    const std::vector<SearchMatch>* matches_ = nullptr;
};

DateSearchWindow::DateSearchWindow(MainWindow& owner) : QWidget(&owner, Qt::Dialog), owner_(owner) {
    setObjectName(QStringLiteral("DateSearchWindow"));
    setAttribute(Qt::WA_DeleteOnClose);
    setAttribute(Qt::WA_QuitOnClose, false);
    setWindowTitle(QStringLiteral("擇日搜尋"));
    resize(720, 620);
    setFont(ming(11.25));

    auto* layout = new QVBoxLayout(this);
    auto* row = new QHBoxLayout;
    negate_ = new QCheckBox(QStringLiteral("非"), this);
    negate_->setObjectName(QStringLiteral("SearchNot"));
    kind_ = new QComboBox(this);
    kind_->setObjectName(QStringLiteral("SearchKind"));
    kind_->addItems({QStringLiteral("星曜在宮"), QStringLiteral("格局"), QStringLiteral("命宮在"),
                     QStringLiteral("身宮在"), QStringLiteral("局"), QStringLiteral("忌象")});
    first_ = new QComboBox(this);
    first_->setObjectName(QStringLiteral("SearchChoice"));
    second_ = new QComboBox(this);
    second_->setObjectName(QStringLiteral("SearchStar"));
    add_ = new QPushButton(QStringLiteral("加入"), this);
    add_->setObjectName(QStringLiteral("SearchAdd"));
    row->addWidget(negate_);
    row->addWidget(kind_);
    row->addWidget(first_, 1);
    row->addWidget(second_, 1);
    row->addWidget(add_);
    layout->addLayout(row);

    auto* conditions = new QHBoxLayout;
    list_ = new QListWidget(this);
    list_->setObjectName(QStringLiteral("SearchConditions"));
    list_->setMaximumHeight(110);
    remove_ = new QPushButton(QStringLiteral("移除"), this);
    remove_->setObjectName(QStringLiteral("SearchRemove"));
    conditions->addWidget(list_, 1);
    conditions->addWidget(remove_, 0, Qt::AlignTop);
    layout->addLayout(conditions);

    auto* range = new QHBoxLayout;
    // The default request's dates bound both fields, and the fields start out showing that whole
    // range.
    const QDate lowest = qdate(SearchRequest{}.from);
    const QDate highest = qdate(SearchRequest{}.to);
    const auto dateField = [&](const char* name, const QDate& shown) {
        auto* field = new QDateEdit(shown, this);
        field->setObjectName(QLatin1String(name));
        field->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
        field->setDateRange(lowest, highest);
        field->setCalendarPopup(true);
        return field;
    };
    from_ = dateField("SearchFrom", lowest);
    to_ = dateField("SearchTo", highest);
    sex_ = new QComboBox(this);
    sex_->setObjectName(QStringLiteral("SearchSex"));
    sex_->addItems({QStringLiteral("男"), QStringLiteral("女")});
    search_ = new QPushButton(QStringLiteral("搜尋"), this);
    search_->setObjectName(QStringLiteral("SearchStart"));
    cancel_ = new QPushButton(QStringLiteral("取消"), this);
    cancel_->setObjectName(QStringLiteral("SearchCancel"));
    cancel_->setEnabled(false);
    range->addWidget(new QLabel(QStringLiteral("自"), this));
    range->addWidget(from_);
    range->addWidget(new QLabel(QStringLiteral("至"), this));
    range->addWidget(to_);
    range->addWidget(new QLabel(QStringLiteral("性別"), this));
    range->addWidget(sex_);
    range->addStretch(1);
    range->addWidget(search_);
    range->addWidget(cancel_);
    layout->addLayout(range);

    progress_ = new QProgressBar(this);
    progress_->setObjectName(QStringLiteral("SearchProgress"));
    // A range of 0 to 0 would make Qt show a busy bar, so the idle bar gets 0 to 1; startSearch
    // keeps its maximum at 1 or more for the same reason.
    progress_->setRange(0, 1);
    progress_->setValue(0);
    layout->addWidget(progress_);
    status_ =
        makeLabel(this, QStringLiteral("SearchStatus"), QRect(), ming(9.75),
                  QStringLiteral("加入條件後按搜尋；按兩下結果，主視窗以擇盤排出該日該時。Esc "
                                 "關閉。"));
    layout->addWidget(status_);

    results_ = new QTreeView(this);
    results_->setObjectName(QStringLiteral("SearchResults"));
    results_->setRootIsDecorated(false);
    results_->setItemsExpandable(false);
    // Equal heights spare the view from measuring each row, which counts with up to 20000 of them.
    results_->setUniformRowHeights(true);
    results_->setSelectionMode(QAbstractItemView::SingleSelection);
    results_->setSelectionBehavior(QAbstractItemView::SelectRows);
    rows_ = new MatchRows(owner.model().names(), this);
    results_->setModel(rows_);
    results_->header()->setSectionResizeMode(QHeaderView::Interactive);
    layout->addWidget(results_, 1);

    poll_ = new QTimer(this);
    poll_->setInterval(kPollMs);

    // Connected after the items went in, so the index change from filling the box called nothing;
    // the first fillChoices is made by hand below.
    connect(kind_, &QComboBox::currentIndexChanged, this, [this] { fillChoices(); });
    connect(add_, &QPushButton::clicked, this, [this] { addCondition(); });
    connect(remove_, &QPushButton::clicked, this, [this] { removeCondition(); });
    connect(search_, &QPushButton::clicked, this, [this] { startSearch(); });
    connect(cancel_, &QPushButton::clicked, this, [this] { cancelSearch(); });
    connect(poll_, &QTimer::timeout, this, [this] { pollSearch(); });
    connect(results_, &QTreeView::activated, this,
            [this](const QModelIndex& index) { goToMatch(index.row()); });
    fillChoices();
}

DateSearchWindow::~DateSearchWindow() {
    // When the main window goes first, Qt deletes its children from the base destructor, after
    // MainWindow's own members are gone. stopWorker therefore has to do without owner_.
    stopWorker();
}

// Rebuilds the choices for the chosen kind. Both boxes are cleared first so that nothing from the
// last kind remains; the second one is filled and shown only for 星曜在宮.
void DateSearchWindow::fillChoices() {
    const Names& names = owner_.model().names();
    first_->clear();
    second_->clear();
    const int kind = kind_->currentIndex();
    second_->setVisible(kind == kStarInPalace);
    switch (kind) {
        case kStarInPalace:
            for (int p = 1; p <= 12; ++p) addUnique(first_, names.palace(p));
            addUnique(first_, "身宮");
            for (int k = 1; k <= 110; ++k) addUnique(second_, names.star(k));
            break;
        case kPattern:
            for (int r = 1; r <= 83; ++r) addUnique(first_, std::string(patternRowText(r)));
            break;
        case kLifeBranch:
            for (int b = 1; b <= 12; ++b) addUnique(first_, names.branch(b));
            break;
        case kBodyPalace:
            for (int p = 1; p <= 12; ++p) addUnique(first_, names.palace(p));
            break;
        case kBureau:
            for (int b = 1; b <= 5; ++b) addUnique(first_, names.field(kBureauLine, b));
            break;
        case kJiHeading:
            for (int r = 1; r <= kJiRuleCount; ++r) addUnique(first_, headingWord(jiHeading(r)));
            break;
        default:
            break;
    }
}

// Writes the choice as query words, such as 非 命宮在 辰 with the box ticked, and keeps them only if
// the parser accepts them. Otherwise the user gets the parser's message and the list stays as it
// was.
void DateSearchWindow::addCondition() {
    const std::string choice = first_->currentText().toStdString();
    if (choice.empty()) return;
    std::string words;
    switch (kind_->currentIndex()) {
        case kStarInPalace:
            if (second_->currentText().isEmpty()) return;
            words = choice + " 有 " + second_->currentText().toStdString();
            break;
        case kPattern:
            words = "格局 " + choice;
            break;
        case kLifeBranch:
            words = "命宮在 " + choice;
            break;
        case kBodyPalace:
            words = "身宮在 " + choice;
            break;
        case kBureau:
            words = "局 " + choice;
            break;
        // kJiHeading lands here: its heading alone is the whole condition.
        default:
            words = choice;
            break;
    }
    if (negate_->isChecked()) words = "非 " + words;
    const auto rules = owner_.model().ruleFiles();
    if (!rules.ok()) {
        showNotice(this, QMessageBox::Warning, windowTitle(), qs(rules.error()));
        return;
    }
    // The parsed form is not kept; startSearch parses all the words again, with the rules it gets
    // from the model then.
    const auto parsed = parseSearchCondition(words, owner_.model().names(), rules.value());
    if (!parsed.ok()) {
        showNotice(this, QMessageBox::Information, windowTitle(), qs(parsed.error()));
        return;
    }
    // conditions_ and list_ run in parallel: row n of one is row n of the other, and
    // removeCondition relies on it.
    conditions_.push_back(words);
    list_->addItem(qs(words));
    list_->setCurrentRow(list_->count() - 1);
}

void DateSearchWindow::removeCondition() {
    const int row = list_->currentRow();
    if (row < 0 || row >= static_cast<int>(conditions_.size())) return;
    conditions_.erase(conditions_.begin() + row);
    // takeItem hands the item over to the caller, so it has to be deleted here.
    delete list_->takeItem(row);
}

// Locks what a search was started from and swaps the search and cancel buttons. The boxes that
// only prepare a condition stay usable, but 加入 waits for the end.
void DateSearchWindow::setSearching(bool on) {
    search_->setEnabled(!on);
    cancel_->setEnabled(on);
    add_->setEnabled(!on);
    remove_->setEnabled(!on);
    from_->setEnabled(!on);
    to_->setEnabled(!on);
    sex_->setEnabled(!on);
}

void DateSearchWindow::startSearch() {
    // worker_ is set from the start until pollSearch or stopWorker resets it, so one search runs
    // at a time.
    if (worker_) return;
    if (conditions_.empty()) {
        showNotice(this, QMessageBox::Information, windowTitle(),
                   QStringLiteral("請先加入至少一個條件。"));
        return;
    }
    const auto rules = owner_.model().ruleFiles();
    if (!rules.ok()) {
        showNotice(this, QMessageBox::Warning, windowTitle(), qs(rules.error()));
        return;
    }
    auto query = parseSearchQuery(conditions_, owner_.model().names(), rules.value());
    if (!query.ok()) {
        showNotice(this, QMessageBox::Information, windowTitle(), qs(query.error()));
        return;
    }
    if (from_->date() > to_->date()) {
        showNotice(this, QMessageBox::Information, windowTitle(),
                   QStringLiteral("起日在迄日之後。"));
        return;
    }
    auto run = std::make_shared<Run>();
    run->names = owner_.model().names();
    run->rules = rules.value();
    run->request.from = ymd(from_->date());
    run->request.to = ymd(to_->date());
    run->request.sex = sex_->currentIndex() == 1 ? Sex::Female : Sex::Male;
    run->request.query = std::move(query).value();
    // These pointers lead into the Run itself, so it must stay at one address for as long as the
    // search runs; the shared_ptr gives it that.
    run->request.cancel = &run->cancel;
    run->request.daysDone = &run->daysDone;
    run->total = searchDayCount(run->request);
    run_ = run;

    // The view lets go of matches_ before it is cleared, or the rows would point at deleted
    // matches.
    rows_->reset(nullptr);
    matches_.clear();
    progress_->setRange(0, static_cast<int>(std::max<std::int64_t>(run->total, 1)));
    progress_->setValue(0);
    status_->setText(QStringLiteral("搜尋中…"));
    setSearching(true);
    // The lambda captures the shared_ptr by value and nothing of the window, so the worker touches
    // no widget and keeps its Run alive by itself.
    worker_ = std::make_unique<std::jthread>([run] {
        const auto keep = [&run = *run](SearchMatch&& m) {
            // Past the limit a match is dropped but still answered with true: of 25000 matches
            // 20000 are kept, and pollSearch, seeing the larger matchCount, adds that the list is
            // cut.
            if (run.listed.size() < kListedMatches) run.listed.push_back(std::move(m));
            return true;
        };
        run->summary = searchDatesInOrder(run->request, run->names, run->rules, keep);
        // The release store comes last and pairs with the acquire load in pollSearch: a window
        // that sees true also sees the completed listed and summary.
        run->finished.store(true, std::memory_order_release);
    });
    poll_->start();
}

void DateSearchWindow::cancelSearch() {
    // Only asks the worker to stop. The timer runs on, and pollSearch cleans up and reports once
    // the worker has ended, with the matches kept so far.
    if (run_) run_->cancel.store(true);
    status_->setText(QStringLiteral("取消中…"));
}

void DateSearchWindow::pollSearch() {
    if (!run_) {
        poll_->stop();
        return;
    }
    progress_->setValue(static_cast<int>(run_->daysDone.load()));
    // Until this reads true the worker may still be writing listed and summary, so neither may be
    // touched above this line.
    if (!run_->finished.load(std::memory_order_acquire)) return;
    poll_->stop();
    worker_.reset();  // joins a thread that has finished
    // Taking run_ over empties the member, ready for a new search, while the local pointer keeps
    // the summary and counters for the status text.
    const std::shared_ptr<Run> run = std::move(run_);
    matches_ = std::move(run->listed);
    showMatches();
    setSearching(false);
    const SearchSummary& summary = run->summary;
    // A failure is reported ahead of a cancel, even when both are set. These two texts give the
    // days searched out of the total; a completed search gives the total alone.
    QString status = !summary.failure.empty()
                         ? QStringLiteral("搜尋中斷（%1）：%2 日中搜過 %3 日，找到 %4 個時辰。")
                               .arg(qs(summary.failure))
                               .arg(run->total)
                               .arg(run->daysDone.load())
                               .arg(summary.matchCount)
                     : summary.cancelled
                         ? QStringLiteral("已取消：%1 日中搜過 %2 日，找到 %3 個時辰。")
                               .arg(run->total)
                               .arg(run->daysDone.load())
                               .arg(summary.matchCount)
                         : QStringLiteral("完成：%1 日，找到 %2 個時辰。")
                               .arg(run->total)
                               .arg(summary.matchCount);
    if (summary.matchCount > static_cast<std::int64_t>(matches_.size()))
        status += QStringLiteral("列表只列出前 %1 個。").arg(matches_.size());
    status_->setText(status);
    // Sent last, when searching() is false again and matches() holds the result.
    emit searchFinished();
}

void DateSearchWindow::showMatches() {
    rows_->reset(&matches_);
    if (!matches_.empty()) {
        for (int c = 0; c < rows_->columnCount(); ++c) results_->resizeColumnToContents(c);
    }
}

void DateSearchWindow::goToMatch(int row) {
    if (row < 0 || row >= static_cast<int>(matches_.size())) return;
    const SearchMatch& m = matches_[static_cast<std::size_t>(row)];
    MainWindowModel& model = owner_.model();
    // The person list open over the window would keep the source buttons from answering.
    if (model.state().dialog == Dialog::PersonList) model.dialogClosed();
    // 擇盤 opens the sex prompt; the sex chosen here answers it at once, so none shows.
    model.clickSource(1);
    model.confirmSex(sex_->currentIndex() == 1 ? Sex::Female : Sex::Male);
    model.setDateBar(static_cast<int>(m.date.year()),
                     static_cast<int>(static_cast<unsigned>(m.date.month())),
                     static_cast<int>(static_cast<unsigned>(m.date.day())), m.hourPeriod);
    // Drawn last, so that source, sex and date appear together.
    owner_.render();
}

// Ends a search without a report, and has no effect when none is running, as when the destructor
// calls it again after closing. The flag has to be set before the reset: a jthread joins as it is
// destroyed, and this worker takes no stop_token, so Run::cancel is what makes it end early. The
// window's thread waits in that join. With the timer stopped and run_ gone, pollSearch does not
// emit searchFinished for the abandoned run.
void DateSearchWindow::stopWorker() {
    if (run_) run_->cancel.store(true);
    poll_->stop();
    worker_.reset();  // the worker sees the flag within a day's casts
    run_.reset();
}

void DateSearchWindow::closeEvent(QCloseEvent* event) {
    stopWorker();
    setSearching(false);
    QWidget::closeEvent(event);
}

void DateSearchWindow::keyPressEvent(QKeyEvent* event) {
    // A plain QWidget, unlike a QDialog, does not close on Escape by itself.
    if (event->key() == Qt::Key_Escape) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}

void showDateSearch(MainWindow& owner) {
    showOwnedWindow<DateSearchWindow>(owner);
}

}  // namespace orv::ui
