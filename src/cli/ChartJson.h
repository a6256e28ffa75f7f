#pragma once
// The chart as JSON: keys are the records' own names in sorted order, tables are arrays of
// rows, texts are UTF-8. One writer makes every document of a run into the same buffer.

#include <rapidjson/stringbuffer.h>

#include <string>
#include <string_view>

#include "engine/ChartRecord.h"
#include "mainwin/MainWindowModel.h"

namespace orv {

enum class JsonLayout {
    Compact,   // one line, as --batch writes it
    Indented,  // four spaces a level, as --json prints it
};

class ChartJsonWriter {
  public:
    // The whole document: the chart record, "window" (the main window's values and controls)
    // and "bazi" (what the BaZi window shows). The text stays valid until the next call.
    std::string_view document(const MainWindowModel& model, JsonLayout layout);
    // The chart record alone.
    std::string_view record(const ChartRecord& chart, JsonLayout layout);
    // One JSON string holding the text, compact: a batch's grid or list of one chart.
    std::string_view text(std::string_view content);
    // {"error": message}, compact.
    std::string_view error(std::string_view message);

  private:
    rapidjson::StringBuffer buffer_;
};

}  // namespace orv
