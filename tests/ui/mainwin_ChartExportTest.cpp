// The chart taken out of the main window: copied as text, exported as PNG, SVG and PDF through
// the file dialog, printed and previewed; the BaZi window's export; orvane-cast --export.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QAction>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QFileDialog>
#include <QGuiApplication>
#include <QImage>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QSettings>
#include <QTest>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <set>
#include <sstream>

#include "app/ui/Program.h"
#include "bazi/ui/BaziWindow.h"
#include "mainwin/ChartText.h"
#include "mainwin/ui/ChartExport.h"
#include "mainwin/ui/MainWindow.h"
#include "support/TestData.h"
#include "ui/PictureActions.h"
#include "ui/PictureExport.h"
#include "ui/UiSupport.h"

namespace orv::ui {
namespace {
namespace fs = std::filesystem;

// The clock of the window and, as kNowOption, of orvane-cast. The two must name the same minute,
// because tests compare the text and the pixels both produce.
constexpr Clock kNow{2024, 6, 15, 10, 0};
const char* const kNowOption = "2024-06-15 10:00";
// The README's sample chart.
const PersonEntry kWang{"王小明", Sex::Male, std::chrono::year{1975} / 8 / 21,
                        HourPeriod::fromNumber(2)};
// The same person as kWang, as a line of the User file: fields parted by tabs, the hour with its
// span, CRLF at the end. It is UTF-8 here and is encoded before it is written.
const std::string kWangLine = "王小明\t男\t1975\t8\t21\t丑  (01:00-02:59)\r\n";
// The same person again as options of orvane-cast. A change to kWang or kNow has to be made here
// too, or the comparisons between window and program fail.
const std::vector<std::string> kWangOptions = {
    "--date", "1975-08-21", "--hour", "2", "--sex", "male", "--name", "王小明", "--at", kNowOption};

const fs::path kBin = ORVANE_BIN_DIR;

// Every dialog the menu runs is answered here instead of waiting for a click.
class DialogAnswers {
  public:
    // Installs its runner and keeps the one it replaces. The runner counts through a pointer to
    // this object, which is why copying is ruled out below.
    explicit DialogAnswers(std::function<int(QDialog&)> answer)
        : previous_(setDialogRunner([this, answer = std::move(answer)](QDialog& dialog) {
              ++runs;
              return answer(dialog);
          })) {}
    // Puts the earlier runner back, so these objects have to end in the reverse order of their
    // making, as locals in nested scopes do.
    ~DialogAnswers() { setDialogRunner(std::move(previous_)); }
    DialogAnswers(const DialogAnswers&) = delete;
    DialogAnswers& operator=(const DialogAnswers&) = delete;
    int runs = 0;

  private:
    DialogRunner previous_;
};

// The file dialog answered with `path`, as a user typing it would.
std::function<int(QDialog&)> saveAs(const fs::path& path) {
    // The path is copied into the function, which is called later, when the menu opens its dialog.
    return [path](QDialog& dialog) {
        auto* files = qobject_cast<QFileDialog*>(&dialog);
        EXPECT_NE(files, nullptr) << "the export asks in a file dialog";
        if (!files) return int(QDialog::Rejected);
        // The folder is set first, then the bare name is selected in it.
        files->setDirectory(QString::fromStdString(path.parent_path().string()));
        files->selectFile(QString::fromStdString(path.filename().string()));
        return int(QDialog::Accepted);
    };
}

struct ProgramRun {
    // Stays -1 when the program did not start, did not finish in time or crashed, so it matches
    // none of the exit codes the tests expect.
    int status = -1;
    std::string out;
    std::string err;
};

ProgramRun runProgram(const fs::path& program, const std::vector<std::string>& arguments,
                      const QString& workingFolder = {}) {
    QProcess process;
    QStringList args;
    for (const std::string& a : arguments) args << QString::fromStdString(a);
    if (!workingFolder.isEmpty()) process.setWorkingDirectory(workingFolder);
    process.start(QString::fromStdString(program.string()), args);
    ProgramRun run;
    // Two minutes at most. False also means that the program never started; the caller then sees
    // status -1 and empty output.
    if (!process.waitForFinished(120000)) return run;
    run.status = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    run.out = process.readAllStandardOutput().toStdString();
    run.err = process.readAllStandardError().toStdString();
    return run;
}

// What pdftotext reads in a PDF, and pdfinfo's and pdffonts's reports.
std::string pdfTool(const char* tool, const fs::path& pdf, std::vector<std::string> options = {}) {
    options.push_back(pdf.string());
    // Without the dash pdftotext writes a text file beside the PDF instead of printing the words.
    // The dash names the output, so it must follow the PDF's own path.
    if (std::string(tool) == "pdftotext") options.emplace_back("-");
    // The tools are taken from this folder and not searched for, so a machine running these tests
    // needs them there.
    const ProgramRun run = runProgram(fs::path("/usr/bin") / tool, options);
    EXPECT_EQ(run.status, 0) << tool << ": " << run.err;
    return run.out;
}

int pdfPages(const fs::path& pdf) {
    const std::string info = pdfTool("pdfinfo", pdf);
    const auto at = info.find("Pages:");
    // Skips the six characters of "Pages:"; stoi passes over the blanks after it, so "Pages:   1"
    // gives 1. Without such a line the result is -1, which no test takes for a page count.
    return at == std::string::npos ? -1 : std::stoi(info.substr(at + 6));
}

// Reads the bytes unchanged. A file that cannot be opened gives an empty string, so the callers
// compare with text that is not empty.
std::string fileText(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// The entries come in no fixed order, so callers compare them as a set or by number. Hidden files
// are listed too, which lets a leftover temporary file show up.
std::vector<std::string> filesIn(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) {
        names.push_back(entry.path().filename().string());
    }
    return names;
}

// The star names a cell label shows: its words without the brightness words after them.
std::vector<std::string> starNames(const std::string& label) {
    static const std::set<std::string> brightness = {"廟", "旺", "得", "利", "平", "不", "陷"};
    std::vector<std::string> names;
    std::istringstream words(label);
    for (std::string word; words >> word;) {
        // Ideographic spaces join some labels' words.
        std::size_t at = 0;
        while ((at = word.find("\u3000")) != std::string::npos) word.replace(at, 3, 1, ' ');
        // Reading with >> does not split at an ideographic space. Its three UTF-8 bytes have
        // become one plain space above, so this second pass yields two names where the first saw
        // one word.
        std::istringstream parts(word);
        for (std::string part; parts >> part;) {
            if (!brightness.count(part)) names.push_back(part);
        }
    }
    return names;
}

// Every palace name and every main, auxiliary and malefic star the cells show.
std::vector<std::string> chartWords(const MainWindowModel& model) {
    // The expected words come from the model and not from a fixed list, so they follow the chart
    // being shown. An empty label adds nothing.
    std::vector<std::string> words;
    for (int p = 1; p <= 12; ++p) words.push_back(model.names().palace(p));
    for (const CellControls& cell : model.state().cells) {
        for (const std::string* label : {&cell.Lab04, &cell.Lab05, &cell.Lab06}) {
            // The names are moved out of a temporary list that lives until this loop ends.
            for (std::string& star : starNames(*label)) words.push_back(std::move(star));
        }
    }
    return words;
}

// The settings of the export in a folder of each test's own.
class ExportTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Must come before the program starts, since the path does not reach QSettings objects
        // that already exist. With a folder for each test, the format, folder and scale remembered
        // by one export cannot change what the next test is offered.
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope,
                           QString::fromStdString((settingsFolder.path()).string()));
        data.copyShippedData();
        data.write("User", test::codec().encode(kWangLine).value());
        program = Program::start(data.path(), [] { return kNow; });
        ASSERT_TRUE(program);
        // Drops whatever starting the program reported, so a test counts its own notices from
        // zero.
        answers.notices.clear();
        window().castPerson(kWang);
        // The keys and menu entries of the tests go to the main window, so no person list may be
        // open and the window must be enabled.
        ASSERT_EQ(window().personList(), nullptr);
        ASSERT_TRUE(window().isEnabled());
    }

    MainWindow& window() { return program->window(); }
    MainWindowModel& model() { return program->model(); }
    template <class T>
    T* find(const char* name) {
        T* found = window().findChild<T*>(QLatin1String(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }
    void trigger(const char* action) {
        // find() has already recorded the missing action; the check merely keeps the test from
        // crashing on it.
        if (QAction* found = find<QAction>(action)) found->trigger();
    }
    // Exports through the menu's file dialog, answered with `path`.
    void exportTo(const fs::path& path) {
        // Lives for this one export; afterwards the runner that was there before is back. Exactly
        // one dialog is expected even for a path that is refused later.
        DialogAnswers dialogs(saveAs(path));
        trigger("exportPicture");
        EXPECT_EQ(dialogs.runs, 1);
    }

    test::TempFolder settingsFolder;
    test::TempFolder data;
    test::TempFolder out;
    test::Answers answers;
    // Last, so that it is destroyed first, while its data folder and the recorder of its notices
    // still exist.
    std::unique_ptr<Program> program;
};

// ---- Copy -----------------------------------------------------------------------------------

TEST_F(ExportTest, CtrlCPutsTheChartsGridOnTheClipboardAsOrvaneCastPrintsIt) {
    window().activateWindow();
    // Shortcuts work in the active window alone; without this wait the key could be lost.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window()));
    // A known text, so that a shortcut doing nothing cannot pass on what an earlier test had
    // copied.
    QGuiApplication::clipboard()->setText(QStringLiteral("before"));
    QTest::keyClick(&window(), Qt::Key_C, Qt::ControlModifier);
    const QString copied = QGuiApplication::clipboard()->text();
    EXPECT_EQ(copied.toStdString(), chartText(model(), TextForm::Grid));
    EXPECT_TRUE(copied.contains(QStringLiteral("王小明")));

    // orvane-cast, for the same person at the window's clock, prints the same text.
    const ProgramRun cast = runProgram(kBin / "orvane-cast", kWangOptions);
    ASSERT_EQ(cast.status, 0) << cast.err;
    // Compared whole, so the line ends and the last newline must agree as well.
    EXPECT_EQ(cast.out, copied.toStdString());
    EXPECT_TRUE(answers.notices.empty());
}

TEST_F(ExportTest, TheListFormIsAnEntryOfItsOwnAndFollowsTheView) {
    QTest::mouseClick(find<QPushButton>("Option2_1"), Qt::LeftButton);  // 大限
    trigger("copyChartList");
    EXPECT_EQ(QGuiApplication::clipboard()->text().toStdString(),
              chartText(model(), TextForm::List));
    trigger("copyChartGrid");
    EXPECT_EQ(QGuiApplication::clipboard()->text().toStdString(),
              chartText(model(), TextForm::Grid));
    // Shows that the click really changed the view; the comparisons above would also hold if both
    // texts had stayed with the old one.
    EXPECT_NE(chartText(model(), TextForm::Grid).find("大限"), std::string::npos);
}

TEST(ChartExportWithoutChart, CopyAndExportSayThereIsNoChartYet) {
    test::TempFolder data;
    data.copyShippedData();
    test::Answers answers;
    auto program = Program::start(data.path(), [] { return kNow; });
    ASSERT_TRUE(program);
    answers.notices.clear();
    QGuiApplication::clipboard()->setText(QStringLiteral("kept"));
    // Answers nothing useful on purpose: it is here to count, and to keep a dialog opened by
    // mistake from waiting for ever.
    DialogAnswers dialogs([](QDialog&) { return int(QDialog::Rejected); });
    for (const char* name : {"copyChartGrid", "exportPicture", "printPicture", "previewPrint"}) {
        auto* action = program->window().findChild<QAction*>(QLatin1String(name));
        ASSERT_NE(action, nullptr) << name;
        action->trigger();
    }
    EXPECT_EQ(dialogs.runs, 0) << "no dialog opens without a chart";
    // One notice for each of the four entries tried.
    ASSERT_EQ(answers.notices.size(), 4u);
    for (const auto& notice : answers.notices) {
        EXPECT_TRUE(notice.text.contains(QStringLiteral("尚未排盤"))) << notice.text.toStdString();
    }
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("kept"));
}

// ---- The menu -------------------------------------------------------------------------------

TEST_F(ExportTest, ARightClickOnTheChartOpensTheMenuWithEveryEntry) {
    auto* stars = find<QLabel>("Lab04_3");
    const QPoint at = stars->rect().center();
    // The event carries the point twice, in the label's coordinates and on the screen, where a
    // menu is placed.
    QContextMenuEvent click(QContextMenuEvent::Mouse, at, stars->mapToGlobal(at));
    // Sent to a star label and not to the window, because that is where a click on the chart
    // lands. The menu still has to be the window's.
    QApplication::sendEvent(stars, &click);
    auto* menu = window().findChild<QMenu*>(QStringLiteral("PictureMenu"));
    ASSERT_NE(menu, nullptr);
    EXPECT_TRUE(menu->isVisible());
    QStringList entries;
    for (QAction* action : menu->actions()) {
        // Separators have no words, so the list below fixes the order of the entries but not where
        // the lines between them stand.
        if (!action->isSeparator()) entries << action->text();
    }
    EXPECT_EQ(
        entries,
        QStringList(
            {QStringLiteral("複製文字（格狀）"), QStringLiteral("複製文字（清單）"),
             QStringLiteral("人生時間軸…"), QStringLiteral("擇日搜尋…"),
             QStringLiteral("匯出圖檔…"), QStringLiteral("PNG 倍率"), QStringLiteral("含文字框"),
             QStringLiteral("列印…"), QStringLiteral("預覽列印…"), QStringLiteral("縮放：100%"),
             QStringLiteral("放大"), QStringLiteral("縮小"), QStringLiteral("原始大小 (100%)")}));
    // An open popup takes the keyboard and the mouse, so it is closed before anything else is
    // tried.
    menu->hide();

    EXPECT_EQ(find<QAction>("copyChartGrid")->shortcut(), QKeySequence(QKeySequence::Copy));
    EXPECT_EQ(find<QAction>("exportPicture")->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_E));
    EXPECT_EQ(find<QAction>("printPicture")->shortcut(), QKeySequence(QKeySequence::Print));
    EXPECT_TRUE(find<QAction>("pngScale2")->isChecked()) << "2x unless chosen otherwise";
}

TEST_F(ExportTest, CtrlEOpensTheFileDialogWithTheThreeFormatsAndAProposedName) {
    window().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window()));
    QStringList filters;
    QString proposed;
    // Looks at the dialog and cancels it, so nothing is written. It stays installed for the second
    // export below and then overwrites the proposed name.
    DialogAnswers dialogs([&](QDialog& dialog) {
        auto* files = qobject_cast<QFileDialog*>(&dialog);
        EXPECT_NE(files, nullptr);
        if (!files) return int(QDialog::Rejected);
        filters = files->nameFilters();
        // value(0) gives an empty string when nothing is selected, where an index would fail; the
        // folder is cut off to leave the proposed name.
        proposed = QFileInfo(files->selectedFiles().value(0)).fileName();
        EXPECT_EQ(files->acceptMode(), QFileDialog::AcceptSave);
        return int(QDialog::Rejected);
    });
    QTest::keyClick(&window(), Qt::Key_E, Qt::ControlModifier);
    ASSERT_EQ(dialogs.runs, 1);
    // The number is asserted because the next lines index the list.
    ASSERT_EQ(filters.size(), 3);
    EXPECT_TRUE(filters[0].contains(QLatin1String("*.png")));
    EXPECT_TRUE(filters[1].contains(QLatin1String("*.svg")));
    EXPECT_TRUE(filters[2].contains(QLatin1String("*.pdf")));
    EXPECT_EQ(proposed, QStringLiteral("王小明_本命.png"));

    // Another view, another name.
    QTest::mouseClick(find<QPushButton>("Option2_3"), Qt::LeftButton);
    trigger("exportPicture");
    EXPECT_EQ(proposed, QStringLiteral("王小明_太歲.png"));
    EXPECT_TRUE(answers.notices.empty());
}

TEST_F(ExportTest, TheNextExportProposesTheLastFolderAndFormat) {
    const fs::path pdf = out.path() / "chart.pdf";
    // This export is what teaches the program its folder and format; it also puts its own dialog
    // answer away before the next one is installed.
    exportTo(pdf);
    ASSERT_TRUE(fs::exists(pdf));
    QString folder, proposed;
    DialogAnswers dialogs([&](QDialog& dialog) {
        auto& files = static_cast<QFileDialog&>(dialog);
        folder = files.directory().absolutePath();
        proposed = QFileInfo(files.selectedFiles().value(0)).fileName();
        return int(QDialog::Rejected);
    });
    trigger("exportPicture");
    EXPECT_EQ(fs::path(folder.toStdString()), out.path());
    // Same person and view as ever, but the suffix now follows the PDF exported last instead of
    // the PNG a first export proposes.
    EXPECT_EQ(proposed, QStringLiteral("王小明_本命.pdf"));

    // The scale chosen in the menu is remembered as well.
    trigger("pngScale3");
    // Loaded from the settings anew, which shows that the scale was stored as soon as it was
    // chosen. The format beside it must have survived.
    EXPECT_EQ(ExportSettings::load().scale, 3);
    EXPECT_EQ(ExportSettings::load().format, PictureFormat::Pdf);
}

// ---- The pictures ---------------------------------------------------------------------------

TEST_F(ExportTest, APdfOfTheSampleChartIsOnePageWithItsNamesAsTextInEmbeddedFonts) {
    const fs::path pdf = out.path() / "王小明_本命.pdf";
    exportTo(pdf);
    ASSERT_TRUE(fs::exists(pdf)) << (answers.notices.empty()
                                         ? std::string("no message")
                                         : answers.notices[0].text.toStdString());
    EXPECT_EQ(pdfPages(pdf), 1);
    const std::string text = pdfTool("pdftotext", pdf);
    // Finding the words at all shows that they were written as text and not as outlines or an
    // image.
    for (const std::string& word : chartWords(model())) {
        EXPECT_NE(text.find(word), std::string::npos) << word;
    }
    EXPECT_NE(text.find("王小明"), std::string::npos);
    EXPECT_EQ(text.find("使用者"), std::string::npos) << "the buttons are not part of the chart";

    // Every font in the file is embedded.
    std::istringstream fonts(pdfTool("pdffonts", pdf));
    std::string line;
    // The report opens with two lines that name no font, the column titles and a rule of dashes.
    std::getline(fonts, line);
    std::getline(fonts, line);
    int listed = 0;
    while (std::getline(fonts, line)) {
        if (line.empty()) continue;
        ++listed;
        EXPECT_NE(line.find(" yes "), std::string::npos) << line;
    }
    // Without this an empty report would pass, as the loop would have had nothing to check.
    EXPECT_GT(listed, 0);
}

TEST_F(ExportTest, TheTextPaneIsInThePictureOnlyWhenAsked) {
    // Exported before the entry is touched, so it also shows that the pane is left out unless
    // asked for.
    const fs::path without = out.path() / "without.pdf";
    exportTo(without);
    QAction* textPane = find<QAction>("withTextPane");
    ASSERT_NE(textPane, nullptr);
    textPane->setChecked(true);
    const fs::path with = out.path() / "with.pdf";
    exportTo(with);
    EXPECT_TRUE(ExportSettings::load().withTextPane);

    const QString pane = find<QPlainTextEdit>("Text1")->toPlainText();
    const QString firstLine = pane.split(QLatin1Char('\n')).value(0).trimmed();
    // An empty word is found in every text, which would make the two searches below meaningless.
    ASSERT_FALSE(firstLine.isEmpty());
    // Four characters stand for the whole pane. They have to be missing from the first PDF and
    // present in the second.
    const std::string paneWord = firstLine.left(4).toStdString();
    EXPECT_EQ(pdfTool("pdftotext", without).find(paneWord), std::string::npos);
    EXPECT_NE(pdfTool("pdftotext", with).find(paneWord), std::string::npos) << paneWord;
}

// The number of 2 x 2 blocks holding both a dark and a light pixel: an image drawn at twice the
// size has them along every glyph's stroke; a 1x image blown up has none (each pixel doubled)
// or only soft ones (smoothed, at most half the contrast inside a block).
int sharpBlocks(const QImage& image) {
    int sharp = 0;
    // The blocks start at even places, where doubling puts its copies: old pixel 3 fills columns 6
    // and 7, both in the block at 6, so a doubled image shows no contrast inside a block. An odd
    // last row or column is left out.
    for (int y = 0; y + 1 < image.height(); y += 2) {
        for (int x = 0; x + 1 < image.width(); x += 2) {
            int darkest = 255, lightest = 0;
            for (const QPoint p :
                 {QPoint(x, y), QPoint(x + 1, y), QPoint(x, y + 1), QPoint(x + 1, y + 1)}) {
                const int grey = qGray(image.pixel(p));
                darkest = std::min(darkest, grey);
                lightest = std::max(lightest, grey);
            }
            // Black against white differs by 255 and counts. Smoothing leaves about half of that,
            // some 128, which stays below the limit.
            if (lightest - darkest > 160) ++sharp;
        }
    }
    return sharp;
}

TEST_F(ExportTest, APngAtTwiceTheScaleHasTwiceThePixelsAndItsOwnSharpGlyphs) {
    // The scale is chosen before each export, since the export takes the one set at that moment.
    trigger("pngScale1");
    const fs::path small = out.path() / "small.png";
    exportTo(small);
    trigger("pngScale2");
    const fs::path large = out.path() / "large.png";
    exportTo(large);
    const QImage one(QString::fromStdString(small.string()));
    const QImage two(QString::fromStdString(large.string()));
    ASSERT_FALSE(one.isNull());
    ASSERT_FALSE(two.isNull());
    EXPECT_EQ(two.size(), one.size() * 2);
    // Scale 1 is the size of the picture itself, one pixel to one unit.
    EXPECT_EQ(one.size(), chartPicture(window(), false).size());

    // Not blank: the red palace names, the blue stars and black lines are there.
    int red = 0, blue = 0, dark = 0;
    for (int y = 0; y < one.height(); ++y) {
        for (int x = 0; x < one.width(); ++x) {
            const QColor c = one.pixelColor(x, y);
            // The channel must lead both others by more than 100, so greys never count: (200, 50,
            // 50) passes with 200 > 150, while (120, 40, 30) fails with 120 against 140.
            if (c.red() > std::max(c.green(), c.blue()) + 100) ++red;
            if (c.blue() > std::max(c.red(), c.green()) + 100) ++blue;
            if (qGray(c.rgb()) < 60) ++dark;
        }
    }
    EXPECT_GT(red, 500);
    EXPECT_GT(blue, 500);
    EXPECT_GT(dark, 2000);

    EXPECT_GT(sharpBlocks(two), 2000);
    // Checks the measure itself: the small image doubled without smoothing must score nothing, or
    // the count for the large one would prove little.
    EXPECT_EQ(sharpBlocks(one.scaled(one.size() * 2)), 0) << "the measure tells a blown-up image";
    // The smoothed copy may keep a few hard edges, so it is held to less than a tenth of the real
    // one's count.
    EXPECT_LT(
        sharpBlocks(one.scaled(one.size() * 2, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)),
        sharpBlocks(two) / 10);
}

TEST_F(ExportTest, AnSvgHoldsTheStarNamesAsText) {
    // The suffix in capitals is meant: it has to be taken as SVG like the small letters.
    const fs::path svg = out.path() / "chart.SVG";
    exportTo(svg);
    const QString drawing = QString::fromStdString(fileText(svg));
    ASSERT_TRUE(drawing.startsWith(QLatin1String("<?xml")));
    QString texts;
    const QRegularExpression text(QStringLiteral("<text[^>]*>([^<]*)</text>"));
    for (auto match = text.globalMatch(drawing); match.hasNext();) {
        // Each text element goes on a line of its own, so a name has to stand whole in one element
        // and cannot be pieced together from two neighbours.
        texts += match.next().captured(1) + QLatin1Char('\n');
    }
    for (const std::string& word : chartWords(model())) {
        EXPECT_TRUE(texts.contains(qs(word))) << word;
    }
    EXPECT_FALSE(drawing.contains(QLatin1String("<image"))) << "drawn, not a picture inside";
}

TEST_F(ExportTest, AFailedExportLeavesNoFileAndSaysWhy) {
    // A folder where nothing can be made: under a file (even for root), and one without leave
    // to write (for anyone else).
    out.write("plain", "x");
    const fs::path underFile = out.path() / "plain" / "chart.png";
    exportTo(underFile);
    // One notice and no more, and the two checks after it want both the reason and the file's name
    // in it.
    ASSERT_EQ(answers.notices.size(), 1u);
    EXPECT_TRUE(answers.notices[0].text.contains(QStringLiteral("無法寫入")))
        << answers.notices[0].text.toStdString();
    EXPECT_TRUE(answers.notices[0].text.contains(QStringLiteral("chart.png")));

    const fs::path locked = out.path() / "locked";
    fs::create_directory(locked);
    ::chmod(locked.c_str(), 0555);
    exportTo(locked / "chart.pdf");
    // Root may write in spite of the folder's mode, so for root this export succeeds and there is
    // nothing to check.
    if (::geteuid() != 0) {
        EXPECT_EQ(answers.notices.size(), 2u);
        EXPECT_TRUE(filesIn(locked).empty());
    }
    ::chmod(locked.c_str(), 0755);
    // The plain file served as a folder in the first path and must have kept its content.
    EXPECT_EQ(fileText(out.path() / "plain"), "x");
    std::set<std::string> names;
    for (const auto& n : filesIn(out.path())) names.insert(n);
    // Only the top level is compared, which holds for root too, whose PDF lies inside the locked
    // folder.
    EXPECT_EQ(names, std::set<std::string>({"plain", "locked"}));

    // What is not a regular file is not replaced, even when the user says so.
    const fs::path fifo = out.path() / "chart.svg";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
    // The count so far differs between root and other users, so the next check is made relative to
    // it.
    const std::size_t told = answers.notices.size();
    exportTo(fifo);
    ASSERT_EQ(answers.notices.size(), told + 1);
    // Opening a FIFO for writing waits for a reader, so the export has to notice what the path is
    // before it opens it; a plain attempt would hang here.
    EXPECT_TRUE(answers.notices.back().text.contains(QStringLiteral("FIFO")))
        << answers.notices.back().text.toStdString();
    EXPECT_TRUE(fs::is_fifo(fifo));
    fs::remove(fifo);

    // A suffix of another kind is refused, and nothing is written.
    exportTo(out.path() / "chart.jpg");
    // The notice has to name a suffix that would be accepted.
    EXPECT_TRUE(answers.notices.back().text.contains(QStringLiteral(".png")));
    EXPECT_FALSE(fs::exists(out.path() / "chart.jpg"));
}

TEST_F(ExportTest, AnExistingFileIsReplacedOnlyWhenTheUserSaysSo) {
    const fs::path png = out.path() / "王小明_本命.png";
    out.write(png.filename().string(), "old");
    // The answer to the program's question whether to replace the file, which comes after the file
    // dialog was accepted.
    answers.answerOk = false;
    exportTo(png);
    ASSERT_EQ(answers.questions.size(), 1u);
    EXPECT_TRUE(answers.questions[0].text.contains(QStringLiteral("王小明_本命.png")));
    EXPECT_EQ(fileText(png), "old");

    answers.answerOk = true;
    exportTo(png);
    // Two in all: the yes given for this export does not spare the question, and the earlier no
    // was not remembered.
    EXPECT_EQ(answers.questions.size(), 2u);
    // The old content was three letters, so a file that loads as an image must be the new one.
    EXPECT_FALSE(QImage(QString::fromStdString(png.string())).isNull());
    EXPECT_EQ(filesIn(out.path()).size(), 1u) << "no temporary file left beside it";
}

TEST_F(ExportTest, ANameWithoutSuffixTakesTheFormatOfTheFilterChosen) {
    DialogAnswers dialogs([&](QDialog& dialog) {
        auto& files = static_cast<QFileDialog&>(dialog);
        files.setDirectory(QString::fromStdString(out.path().string()));
        // The second filter is the SVG one. As the name typed has no suffix, this choice alone
        // decides the format and the suffix added.
        files.selectNameFilter(pictureNameFilters()[1]);
        files.selectFile(QStringLiteral("plain"));
        return int(QDialog::Accepted);
    });
    trigger("exportPicture");
    EXPECT_TRUE(fs::exists(out.path() / "plain.svg"));
}

// ---- Printing -------------------------------------------------------------------------------

TEST_F(ExportTest, PrintingFitsTheChartOnOneLandscapeA4Page) {
    const fs::path pdf = out.path() / "printed.pdf";
    DialogAnswers dialogs([&](QDialog& dialog) {
        auto* print = qobject_cast<QPrintDialog*>(&dialog);
        EXPECT_NE(print, nullptr);
        if (!print) return int(QDialog::Rejected);
        EXPECT_EQ(print->printer()->pageLayout().orientation(), QPageLayout::Landscape);
        EXPECT_EQ(print->printer()->pageLayout().pageSize().id(), QPageSize::A4);
        // The printer is turned to a PDF file while the dialog is open. The chart is drawn on this
        // same printer once the dialog is accepted, so no real printer is needed.
        print->printer()->setOutputFormat(QPrinter::PdfFormat);
        print->printer()->setOutputFileName(QString::fromStdString(pdf.string()));
        return int(QDialog::Accepted);
    });
    window().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window()));
    QTest::keyClick(&window(), Qt::Key_P, Qt::ControlModifier);
    ASSERT_EQ(dialogs.runs, 1);
    ASSERT_TRUE(fs::exists(pdf));
    EXPECT_EQ(pdfPages(pdf), 1);
    const std::string info = pdfTool("pdfinfo", pdf);
    // A4 on its side in points of 1/72 inch: 297 mm / 25.4 * 72 is about 842, and 210 mm gives
    // 595.
    EXPECT_NE(info.find("842 x 595"), std::string::npos) << info;
    const std::string text = pdfTool("pdftotext", pdf);
    for (const std::string& word : chartWords(model())) {
        EXPECT_NE(text.find(word), std::string::npos) << word;
    }
}

TEST_F(ExportTest, ThePreviewShowsOnePageOfTheChart) {
    // Stays -1 if the preview holds no preview widget, so that case fails the check at the end.
    int pages = -1;
    bool painted = false;
    DialogAnswers dialogs([&](QDialog& dialog) {
        auto* preview = qobject_cast<QPrintPreviewDialog*>(&dialog);
        EXPECT_NE(preview, nullptr);
        if (!preview) return int(QDialog::Rejected);
        // Connected before the preview is shown, because showing it is what asks for the pages to
        // be painted.
        QObject::connect(preview, &QPrintPreviewDialog::paintRequested, [&] { painted = true; });
        // Shown without waiting for a user, as this function stands in for the dialog's own loop;
        // the preview is read and hidden again at once.
        preview->show();
        if (auto* widget = preview->findChild<QPrintPreviewWidget*>()) {
            pages = widget->pageCount();
            EXPECT_EQ(widget->orientation(), QPageLayout::Landscape);
        }
        preview->hide();
        return int(QDialog::Rejected);
    });
    trigger("previewPrint");
    EXPECT_EQ(dialogs.runs, 1);
    EXPECT_TRUE(painted);
    EXPECT_EQ(pages, 1);
}

// ---- The BaZi window ------------------------------------------------------------------------

TEST_F(ExportTest, TheBaziWindowExportsItselfTheSameWay) {
    QTest::mouseClick(find<QPushButton>("Command5"), Qt::LeftButton);
    // The cast gives null both for a missing window and for one of another type, and the assertion
    // catches either.
    auto* bazi = qobject_cast<BaziWindow*>(window().baziWindow());
    ASSERT_NE(bazi, nullptr);
    QString proposed;
    const fs::path pdf = out.path() / "bazi.pdf";
    DialogAnswers dialogs([&](QDialog& dialog) {
        auto& files = static_cast<QFileDialog&>(dialog);
        proposed = QFileInfo(files.selectedFiles().value(0)).fileName();
        files.setDirectory(QString::fromStdString(out.path().string()));
        files.selectFile(QStringLiteral("bazi.pdf"));
        return int(QDialog::Accepted);
    });
    bazi->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(bazi));
    QTest::keyClick(bazi, Qt::Key_E, Qt::ControlModifier);
    ASSERT_EQ(dialogs.runs, 1);
    // The settings folder is new, so the format proposed is still PNG although the file is then
    // saved as a PDF.
    EXPECT_EQ(proposed, QStringLiteral("王小明_八字.png"));
    ASSERT_TRUE(fs::exists(pdf));
    EXPECT_EQ(pdfPages(pdf), 1);
    const std::string text = pdfTool("pdftotext", pdf);
    for (const char* header : {"年柱", "月柱", "日柱", "時柱", "空亡"}) {
        EXPECT_NE(text.find(header), std::string::npos) << header;
    }
    // The stems are taken from the window's own view, so the PDF is compared with what the window
    // shows.
    for (const std::string& stem : bazi->view().L402) {
        EXPECT_NE(text.find(stem), std::string::npos) << stem;
    }
    auto* menu = bazi->findChild<QMenu*>(QStringLiteral("PictureMenu"));
    ASSERT_NE(menu, nullptr);
    // This window has no such entry, while it shares the printing one with the main window.
    EXPECT_EQ(bazi->findChild<QAction*>(QStringLiteral("withTextPane")), nullptr);
    EXPECT_NE(bazi->findChild<QAction*>(QStringLiteral("printPicture")), nullptr);
}

// ---- orvane-cast --export -------------------------------------------------------------------

std::vector<std::string> wangExporting(std::vector<std::string> extra) {
    // A copy, so the common options stay as they are for the next caller; the extra ones follow
    // the person's.
    std::vector<std::string> args = kWangOptions;
    args.insert(args.end(), extra.begin(), extra.end());
    return args;
}

TEST_F(ExportTest, OrvaneCastExportsTheWindowsPictureOfTheChart) {
    const fs::path pdf = out.path() / "cast.pdf";
    const ProgramRun made =
        runProgram(kBin / "orvane-cast", wangExporting({"--export", pdf.string()}));
    ASSERT_EQ(made.status, 0) << made.err;
    // With --export the chart goes to the file alone, and the text that is otherwise printed must
    // stay away.
    EXPECT_EQ(made.out, "");
    EXPECT_EQ(made.err, "");
    EXPECT_EQ(pdfPages(pdf), 1);
    const std::string text = pdfTool("pdftotext", pdf);
    // The words come from the window's model, which holds the same person at the same clock.
    for (const std::string& word : chartWords(model())) {
        EXPECT_NE(text.find(word), std::string::npos) << word;
    }

    // The same picture the window exports, pixel for pixel.
    const fs::path castPng = out.path() / "cast.png";
    const ProgramRun png = runProgram(
        kBin / "orvane-cast", wangExporting({"--export", castPng.string(), "--scale", "1"}));
    ASSERT_EQ(png.status, 0) << png.err;
    // The window's scale has to match the --scale 1 above, or the images would differ in size.
    trigger("pngScale1");
    const fs::path windowPng = out.path() / "window.png";
    exportTo(windowPng);
    const QImage fromCast(QString::fromStdString(castPng.string()));
    const QImage fromWindow(QString::fromStdString(windowPng.string()));
    ASSERT_FALSE(fromCast.isNull());
    // Both are brought to one pixel format first, so the comparison is about colours and not about
    // how each file stored them.
    EXPECT_EQ(fromCast.convertToFormat(QImage::Format_ARGB32),
              fromWindow.convertToFormat(QImage::Format_ARGB32));

    const fs::path large = out.path() / "large.png";
    ASSERT_EQ(runProgram(kBin / "orvane-cast",
                         wangExporting({"--export", large.string(), "--scale", "3"}))
                  .status,
              0);
    EXPECT_EQ(QImage(QString::fromStdString(large.string())).size(), fromCast.size() * 3);
}

// A bad request is bad input, status 2; a path the picture cannot be written to, status 1.
TEST_F(ExportTest, OrvaneCastRefusesABadRequestWithStatusTwoAFailedWriteWithOneAndNoFile) {
    struct Case {
        // The label for failures, the options added, a text the message must contain, a file that
        // must not appear (empty where none is checked) and the exit status, 2 unless a case says
        // otherwise.
        const char* what;
        std::vector<std::string> extra;
        const char* named;
        std::string file;
        int status = 2;
    };
    const std::string jpg = (out.path() / "cast.jpg").string();
    const std::string underFile = (out.path() / "plain" / "cast.png").string();
    const std::string noFolder = (out.path() / "none" / "cast.pdf").string();
    // Makes the folder of underFile a regular file, so nothing can be created below it. The folder
    // of noFolder is simply never made.
    out.write("plain", "x");
    // Each case is wrong in one way where it matters: "cast.jpg" + ".png" has a good suffix, so
    // the scale or the batch is what gets refused. The PDF with a scale names a folder that does
    // not exist, yet expects status 2, so the options are judged before any writing is tried.
    const std::vector<Case> cases = {
        {"a suffix of another kind", {"--export", jpg}, ".png, .svg or .pdf", jpg},
        {"no suffix", {"--export", (out.path() / "cast").string()}, "--export", ""},
        {"a scale for a PDF", {"--export", noFolder, "--scale", "2"}, "--scale", noFolder},
        {"a scale of 4", {"--export", jpg + ".png", "--scale", "4"}, "--scale", jpg + ".png"},
        {"a scale without a picture", {"--scale", "2"}, "--export", ""},
        {"a batch", {"--batch", "--export", jpg + ".png"}, "--batch", jpg + ".png", 2},
        // A picture drawn that cannot be written is a failed write, as a failed print is.
        {"a folder under a file", {"--export", underFile}, "cast.png", underFile, 1},
        {"a missing folder", {"--export", noFolder}, "cast.pdf", noFolder, 1},
    };
    for (const Case& c : cases) {
        const ProgramRun run = runProgram(kBin / "orvane-cast", wangExporting(c.extra));
        EXPECT_EQ(run.status, c.status) << c.what;
        // One newline means one message of one line, without a usage text after it.
        EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << c.what << ": " << run.err;
        EXPECT_TRUE(run.err.starts_with("orvane-cast: ")) << c.what << ": " << run.err;
        EXPECT_NE(run.err.find(c.named), std::string::npos) << c.what << ": " << run.err;
        EXPECT_EQ(run.out, "") << c.what;
        if (!c.file.empty()) {
            EXPECT_FALSE(fs::exists(c.file)) << c.what;
        }
    }
    std::set<std::string> left;
    for (const auto& name : filesIn(out.path())) left.insert(name);
    // A last look at the whole folder, which would also show a temporary file under a name no case
    // lists.
    EXPECT_EQ(left, std::set<std::string>({"plain"}));
}

// Qt takes options of its own from the arguments it is given; a chart's arguments never reach
// it, whatever they read like: the picture shows the name and the view asked for.
TEST_F(ExportTest, OrvaneCastExportsAChartWhoseArgumentsLookLikeQtsOptions) {
    struct Case {
        std::vector<std::string> options;
        const char* name;
        const char* view;
    };
    // Qt's own -style and -platform take the argument after them as a value, so a swallowed name
    // would take --view along and the wrong view would be drawn. -reverse stands alone and would
    // just disappear.
    const Case cases[] = {
        {{"--name", "-style", "--view", "year"}, "-style", "【太歲】"},
        {{"--name", "-platform"}, "-platform", "【本命命盤】"},
        {{"--name", "-reverse", "--view", "year"}, "-reverse", "【太歲】"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The same path in each round, so the later charts must replace the earlier file without a
        // question and still end with status 0.
        const fs::path pdf = out.path() / "odd.pdf";
        // Written out instead of using kWangOptions, which already holds a --name.
        std::vector<std::string> args = {"--date",   "1975-08-21", "--hour", "2",
                                         "--sex",    "male",       "--at",   kNowOption,
                                         "--export", pdf.string()};
        args.insert(args.end(), c.options.begin(), c.options.end());
        const ProgramRun run = runProgram(kBin / "orvane-cast", args);
        ASSERT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(run.err, "");
        const std::string text = pdfTool("pdftotext", pdf);
        // The full text is shown on failure, since a lost name and a wrong view are easiest to
        // tell apart there.
        EXPECT_NE(text.find(c.name), std::string::npos) << text;
        EXPECT_NE(text.find(c.view), std::string::npos) << text;
    }
}

}  // namespace
}  // namespace orv::ui
