#pragma once
// The main chart window. It draws MainWindowModel::state() and hands every click, scroll and
// tick to the model; after each one it draws the whole state again. The other windows open and
// close as the state asks; those of other subsystems the program makes for it.

#include <QPointer>
#include <QWidget>
#include <array>
#include <filesystem>
#include <functional>

#include "cp950/Cp950.h"
#include "engine/DataFolders.h"
#include "mainwin/MainWindowModel.h"
#include "mainwin/ui/TextWindow.h"

class QButtonGroup;
class QCheckBox;
class QFrame;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QScrollBar;
class QTimer;

namespace orv::ui {

class MainWindow;
class Zoom;
class ZoomSetting;

// A rule-table editor as made, and why its table could not be read (empty when it was).
struct OpenedEditor {
    QWidget* window = nullptr;
    QString loadError;
};

// The windows of other subsystems that the main window opens over itself. Each maker gets the
// main window, makes its window and connects the window's signals to the main window's answers
// (castPerson, personListClosed, ...); the main window shows it and closes it again.
struct MainWindowDialogs {
    std::function<QWidget*(MainWindow&)> personList;
    std::function<QWidget*(MainWindow&)> sexPrompt;
    std::function<QWidget*(MainWindow&)> bazi;
    std::function<OpenedEditor(MainWindow&)> brightnessEditor;
    std::function<OpenedEditor(MainWindow&)> transformationEditor;
};

// What the main window needs from the program besides its model.
struct MainWindowServices {
    DataFolders folders;  // the data files
    const Cp950Codec* codec = nullptr;
    std::function<Clock()> clock;  // now, for the date bar and the casts
    MainWindowDialogs dialogs;
    ZoomSetting* zoom = nullptr;  // the windows' zoom; none keeps them at 100 %
};

class MainWindow : public QWidget {
    Q_OBJECT
  public:
    MainWindow(MainWindowModel& model, MainWindowServices services, QWidget* parent = nullptr);
    ~MainWindow() override;

    MainWindowModel& model() { return model_; }
    const MainWindowServices& services() const { return services_; }

    // Draws every control from the model's state and opens or closes the windows it asks for.
    // The window draws itself once made; call it again once shown, so that a window the state
    // asks for opens over it.
    void render();

    TextWindow* textWindow() const { return textWindow_; }
    QWidget* baziWindow() const { return baziWindow_; }
    QWidget* personList() const { return personList_; }
    QWidget* sexPrompt() const { return sexPrompt_; }
    QWidget* editor() const { return editor_; }

    // Where a transformation mark stands, in pixels: right after its star's brightness word in
    // the label's own face, on the line of a wrapped label the star stands on, or where the model
    // put it when the star is not in the label.
    QPoint markPlace(const MarkControl& mark) const;

    // The answers of the other windows, connected by their makers.
    void castPerson(const PersonEntry& person);  // 排盤 in the person list
    void personListClosed();
    void confirmSex(Sex sex);  // 確定 in the sex prompt
    void sexPromptClosed();
    void baziClosed();
    void editorClosed();

  signals:
    // A data file could not be read; the message has been shown and the windows close.
    void fatalErrorShown();

  protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    template <class Event>
    void forward(Event&& event) {
        if (ending_) return;
        event();
        render();
    }

    void buildCells();
    void buildCentre();
    void buildTopRow();
    void buildRight();
    void buildDateBar();
    QFrame* optionFrame(const QRect& place, const char* labelName, QButtonGroup*& group,
                        const std::vector<const char*>& captions, const char* buttonName,
                        int buttonLeft, const std::vector<int>& widths);

    void renderCells(const Zoom& zoom);
    void renderMarks();
    void renderControls(const Zoom& zoom);
    void renderWindows();

    // The secondary windows, made by services_.dialogs.
    void openDialog(const std::function<QWidget*(MainWindow&)>& make, QPointer<QWidget>& dialog);
    void openEditor(const std::function<OpenedEditor(MainWindow&)>& make);
    // Tells the user why the program cannot go on, then closes every window.
    void endProgram(const QString& message);
    void closeSecondaryWindows(bool inTheirEvents);

    MainWindowModel& model_;
    MainWindowServices services_;
    bool ending_ = false;
    bool fatalShown_ = false;

    // Each control under its object name, which tests and the model's state know it by.
    std::array<std::array<QLabel*, 14>, 12> cellLabels_{};  // Lab01_n .. LZ04_n of cell n
    std::array<QLabel*, 6> centreLines_{};                  // Label6_0 .. Label6_5
    QLabel* goodPatterns_ = nullptr;                        // Label7
    QLabel* badPatterns_ = nullptr;                         // Label8
    QLabel* creditLine_ = nullptr;                          // Label9
    std::array<QLabel*, 4> marks_{};                        // L4F_0 .. L4F_3
    QWidget* palaceHatch_ = nullptr;                        // Shape1

    QPushButton* personsButton_ = nullptr;              // Command1 使用者
    QPushButton* transformationTableButton_ = nullptr;  // Command2 四化表
    QPushButton* brightnessTableButton_ = nullptr;      // Command3 廟旺表
    QPushButton* nowButton_ = nullptr;                  // Command4 NOW
    QPushButton* baziButton_ = nullptr;                 // Command5 八字盤
    QPushButton* workTextButton_ = nullptr;             // Command6 十年工作運
    QButtonGroup* sourceButtons_ = nullptr;             // Option1: 使用者, 擇盤
    QButtonGroup* viewButtons_ = nullptr;               // Option2: 本命 .. 宮干四化
    QButtonGroup* fromLevelButtons_ = nullptr;          // Option3
    QButtonGroup* starViewButtons_ = nullptr;           // Option4: 一般, 飛星
    QButtonGroup* toLevelButtons_ = nullptr;            // Option5
    QFrame* viewGroup_ = nullptr;
    QFrame* fromLevelGroup_ = nullptr;
    QFrame* toLevelGroup_ = nullptr;
    QPlainTextEdit* textPane_ = nullptr;  // Text1
    QCheckBox* flyTextCheck_ = nullptr;   // Check1 飛星顯示

    QFrame* dateBar_ = nullptr;
    std::array<QLabel*, 4> dateFields_{};          // Label3_0 .. Label3_3: year, month, day, hour
    std::array<QScrollBar*, 4> dateScrollBars_{};  // VScroll1_0 .. VScroll1_3
    QLabel* dateLine_ = nullptr;                   // Label2

    QTimer* blinkTimer_ = nullptr;  // Timer1

    QPointer<TextWindow> textWindow_;
    QPointer<QWidget> baziWindow_;
    QPointer<QWidget> personList_;
    QPointer<QWidget> sexPrompt_;
    QPointer<QWidget> editor_;
};

}  // namespace orv::ui
