// The windows the main window opens over itself: the person list and the sex prompt, which the
// model asks for, and the two rule-table editors behind 四化表 and 廟旺表.

#include "editors/ui/BrightnessEditor.h"
#include "editors/ui/TransformationEditor.h"
#include "mainwin/ui/MainWindow.h"
#include "persons/ui/PersonWindow.h"
#include "persons/ui/SexPrompt.h"

namespace orv::ui {
namespace {

// A window opened over the main window takes the keyboard at once, as a user expects; it is
// then already active when its first click arrives, so that click is no new visit to it.
void showActive(QWidget* window) {
    window->show();
    window->raise();
    window->activateWindow();
}

}  // namespace

void MainWindow::openPersonList() {
    auto* window =
        new PersonWindow(services_.folder, model_.names(), model_.chart().DateState.Hour);
    window->setAttribute(Qt::WA_DeleteOnClose);
    personList_ = window;
    connect(window, &PersonWindow::castRequested, this, [this](const PersonEntry& person) {
        forward([this, person] { model_.castPerson(person, services_.clock()); });
    });
    connect(window, &PersonWindow::closed, this, [this] {
        personList_ = nullptr;
        if (model_.state().dialog == Dialog::PersonList) forward([this] { model_.dialogClosed(); });
    });
    showActive(window);
}

void MainWindow::openSexPrompt() {
    auto* window = new SexPrompt(services_.folder, model_.names());
    window->setAttribute(Qt::WA_DeleteOnClose);
    sexPrompt_ = window;
    connect(window, &SexPrompt::sexChosen, this,
            [this](int sex) { forward([this, sex] { model_.confirmSex(sex); }); });
    connect(window, &SexPrompt::closed, this, [this] {
        sexPrompt_ = nullptr;
        if (model_.state().dialog == Dialog::SexPrompt) forward([this] { model_.dialogClosed(); });
    });
    showActive(window);
}

void MainWindow::openBrightnessEditor() {
    if (editor_) return;
    auto* editor = new BrightnessEditor(services_.folder, model_.names());
    connect(editor, &BrightnessEditor::closed, this, [this] { editorClosed(); });
    showEditor(editor, editor->loadError());
}

void MainWindow::openFourEditor() {
    if (editor_) return;
    auto* editor = new TransformationEditor(services_.folder, model_.names());
    connect(editor, &TransformationEditor::closed, this, [this] { editorClosed(); });
    showEditor(editor, editor->loadError());
}

// An editor whose file is missing ends the program, as a cast without that file would.
void MainWindow::showEditor(QWidget* editor, const QString& loadError) {
    if (!loadError.isEmpty()) {
        editor->disconnect(this);
        delete editor;
        endProgram(loadError);
        return;
    }
    editor->setAttribute(Qt::WA_DeleteOnClose);
    editor_ = editor;
    showActive(editor);
    render();
}

}  // namespace orv::ui
