#include "app/ui/MainWindowDialogs.h"

#include "bazi/ui/BaziWindow.h"
#include "editors/ui/BrightnessEditor.h"
#include "editors/ui/TransformationEditor.h"
#include "persons/ui/PersonWindow.h"
#include "persons/ui/SexPrompt.h"

namespace orv::ui {
namespace {

// The person list previews the lunar date at the clock hour of the chart's date state.
QWidget* makePersonList(MainWindow& owner) {
    MainWindowModel& model = owner.model();
    auto* window = new PersonWindow(owner.services().folders.user, model.names(),
                                    model.chart().DateState.Hour);
    QObject::connect(window, &PersonWindow::castRequested, &owner, &MainWindow::castPerson);
    QObject::connect(window, &PersonWindow::closed, &owner, &MainWindow::personListClosed);
    return window;
}

QWidget* makeSexPrompt(MainWindow& owner) {
    auto* window = new SexPrompt(owner.services().folders.user, owner.model().names());
    QObject::connect(window, &SexPrompt::sexChosen, &owner, &MainWindow::confirmSex);
    QObject::connect(window, &SexPrompt::closed, &owner, &MainWindow::sexPromptClosed);
    return window;
}

// The BaZi chart of the chart cast last.
QWidget* makeBazi(MainWindow& owner) {
    const ChartRecord& chart = owner.model().chart();
    auto* window = new BaziWindow(chart.BirthInfo, owner.model().names(), chart.PersonName);
    QObject::connect(window, &BaziWindow::closed, &owner, &MainWindow::baziClosed);
    return window;
}

template <class Editor>
OpenedEditor makeEditor(MainWindow& owner) {
    auto* editor = new Editor(owner.services().folders, owner.model().names());
    QObject::connect(editor, &Editor::closed, &owner, &MainWindow::editorClosed);
    return {editor, editor->loadError()};
}

}  // namespace

MainWindowDialogs mainWindowDialogs() {
    return {makePersonList, makeSexPrompt, makeBazi, makeEditor<BrightnessEditor>,
            makeEditor<TransformationEditor>};
}

}  // namespace orv::ui
