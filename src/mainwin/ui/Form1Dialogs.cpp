// The windows the main window opens over itself: the person list and the sex prompt, which the
// model asks for, and the two rule-table editors behind 四化表 and 廟旺表.

#include "editors/ui/Form4.h"
#include "editors/ui/Form5.h"
#include "mainwin/ui/Form1.h"
#include "persons/ui/Form2.h"
#include "persons/ui/Form3.h"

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

void Form1::openPersonList() {
    auto* window = new Form2(services_.folder, model_.names(), model_.chart().DateState.Hour);
    window->setAttribute(Qt::WA_DeleteOnClose);
    personList_ = window;
    connect(window, &Form2::castRequested, this, [this](const PersonEntry& person) {
        forward([this, person] { model_.castPerson(person, services_.clock()); });
    });
    connect(window, &Form2::closed, this, [this] {
        personList_ = nullptr;
        if (model_.state().dialog == Dialog::PersonList) forward([this] { model_.dialogClosed(); });
    });
    showActive(window);
}

void Form1::openSexPrompt() {
    auto* window = new Form3(services_.folder, model_.names());
    window->setAttribute(Qt::WA_DeleteOnClose);
    sexPrompt_ = window;
    connect(window, &Form3::sexChosen, this,
            [this](int sex) { forward([this, sex] { model_.confirmSex(sexOfNumber(sex)); }); });
    connect(window, &Form3::closed, this, [this] {
        sexPrompt_ = nullptr;
        if (model_.state().dialog == Dialog::SexPrompt) forward([this] { model_.dialogClosed(); });
    });
    showActive(window);
}

void Form1::openBrightnessEditor() {
    if (editor_) return;
    auto* editor = new Form4(services_.folder, model_.names());
    connect(editor, &Form4::closed, this, [this] { editorClosed(); });
    showEditor(editor, editor->loadError());
}

void Form1::openFourEditor() {
    if (editor_) return;
    auto* editor = new Form5(services_.folder, model_.names());
    connect(editor, &Form5::closed, this, [this] { editorClosed(); });
    showEditor(editor, editor->loadError());
}

// An editor whose file is missing ends the program, as a cast without that file would.
void Form1::showEditor(QWidget* editor, const QString& loadError) {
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
