/*
 * Builds the secondary windows from the main window's services and model, and connects their
 * signals back to its slots. Each maker creates its window, makes the connections, then attaches
 * the shared zoom if there is one. The makers are handed over as a set of functions, so a window
 * is built only when its maker is called.
 */
#include "app/ui/MainWindowDialogs.h"

#include "bazi/ui/BaziWindow.h"
#include "editors/ui/BrightnessEditor.h"
#include "editors/ui/TransformationEditor.h"
#include "persons/ui/PersonWindow.h"
#include "persons/ui/SexPrompt.h"
#include "ui/ZoomSetting.h"
#include "ui/ZoomedWindow.h"

namespace orv::ui {
namespace {

// A window of the main window's follows the same zoom.
template <class Window>
Window* zoomedLike(Window* window, const MainWindow& owner) {
    // The zoom may be null, and the window is then returned as it came. Keeping the concrete type
    // lets makeEditor still call the editor's own methods.
    if (ZoomSetting* zoom = owner.services().zoom) ZoomedWindow::attach(*window, *zoom);
    return window;
}

// The person list previews the lunar date at the clock hour of the chart's date state.
QWidget* makePersonList(MainWindow& owner) {
    MainWindowModel& model = owner.model();
    auto* window = new PersonWindow(owner.services().folders.user, model.names(),
                                    model.chart().DateState.Hour);
    // With the owner as receiver, Qt drops these connections when either window is destroyed.
    QObject::connect(window, &PersonWindow::castRequested, &owner, &MainWindow::castPerson);
    QObject::connect(window, &PersonWindow::closed, &owner, &MainWindow::personListClosed);
    return zoomedLike(window, owner);
}

QWidget* makeSexPrompt(MainWindow& owner) {
    auto* window = new SexPrompt(owner.services().folders.user, owner.model().names());
    QObject::connect(window, &SexPrompt::sexChosen, &owner, &MainWindow::confirmSex);
    QObject::connect(window, &SexPrompt::closed, &owner, &MainWindow::sexPromptClosed);
    return zoomedLike(window, owner);
}

// The BaZi chart of the chart cast last.
QWidget* makeBazi(MainWindow& owner) {
    const ChartRecord& chart = owner.model().chart();
    auto* window = new BaziWindow(chart.BirthInfo, owner.model().names(), chart.PersonName);
    QObject::connect(window, &BaziWindow::closed, &owner, &MainWindow::baziClosed);
    return zoomedLike(window, owner);
}

// Editor needs a constructor from folders and names, a closed signal and loadError(). A load error
// does not stop the window from being made: both are returned, and the caller decides what to do.
template <class Editor>
OpenedEditor makeEditor(MainWindow& owner) {
    auto* editor = new Editor(owner.services().folders, owner.model().names());
    QObject::connect(editor, &Editor::closed, &owner, &MainWindow::editorClosed);
    return {zoomedLike(editor, owner), editor->loadError()};
}

}  // namespace

// The order has to match the fields of MainWindowDialogs. The first three makers share one
// signature and the last two another, so a swap within either group is not caught by the compiler.
MainWindowDialogs mainWindowDialogs() {
    return {makePersonList, makeSexPrompt, makeBazi, makeEditor<BrightnessEditor>,
            makeEditor<TransformationEditor>};
}

}  // namespace orv::ui
