#pragma once
// The desktop program over its data folder: the "User" check, the names file, the main window's
// model and the main window, started in the order the program has always used.

#include <filesystem>
#include <functional>
#include <memory>

#include "app/StartUp.h"
#include "cp950/Cp950.h"
#include "mainwin/MainWindowModel.h"
#include "mainwin/ui/MainWindow.h"

namespace orv::ui {

class Program {
  public:
    // Starts the program on the data folder and shows the main window. When "User" is missing
    // the user is told and an empty one is made. Null, after a message naming the file and the
    // line, when "ProperN", "Mia" or "Four" cannot be read or has an error; their warnings, and
    // those of "User" when the person list opens, are listed in one notice.
    static std::unique_ptr<Program> start(const std::filesystem::path& folder,
                                          std::function<Clock()> clock = systemClock);

    MainWindow& window() { return *window_; }
    MainWindowModel& model() { return *model_; }

  private:
    Program() = default;

    Cp950Codec codec_;
    std::unique_ptr<MainWindowModel> model_;
    std::unique_ptr<MainWindow> window_;
};

// The text shown on a first start, before the empty "User" file is made.
inline constexpr const char* kNoUserFileText =
    "尚未建立使用者資料檔，現在已建立！如果你不需要建立使用者資料，也可切換到【擇盤】模式，再調整"
    "下方的日期。";

}  // namespace orv::ui
