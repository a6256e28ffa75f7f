/*
 * Breaks a text of stars into lines that fit a width, finds those lines places among rectangles
 * already taken, and draws them in a label. breakStars cuts the text and leaves every origin at
 * zero; placeLines then sets the origins relative to the first line's corner, so it has to run
 * second. The label keeps the lines given to setLines, and both paintEvent and pointAfter work
 * from them. A line's start is its character offset in the unbroken text.
 */
#include "mainwin/ui/StarLabel.h"

#include <QFontMetrics>
#include <QPainter>
#include <QStyle>
#include <algorithm>

namespace orv::ui {
namespace {

constexpr QChar kIdeographicSpace(0x3000);

bool isSpace(QChar c) {
    return c == QLatin1Char(' ') || c == kIdeographicSpace;
}

QString withoutTrailingSpaces(QString text) {
    while (!text.isEmpty() && isSpace(text.back())) text.chop(1);
    return text;
}

// Where a line may end: after each gap between two stars. A single plain space parts a star's
// name from its brightness word; the stars themselves stand two plain spaces or an ideographic
// space apart.
std::vector<qsizetype> starEnds(const QString& text) {
    std::vector<qsizetype> ends;
    // In "AB C  DE F" the single space at 2 is passed over and the double one at 4 gives an end at
    // 6, so the ends are 6 and 10. Each end lies past its gap, which thus stays with the star
    // before it.
    for (qsizetype j = 1; j < text.size(); ++j) {
        if (!isSpace(text[j - 1]) || isSpace(text[j])) continue;
        qsizetype k = j;
        while (k > 0 && isSpace(text[k - 1])) --k;
        const QStringView run = QStringView(text).mid(k, j - k);
        if (run.size() >= 2 || run.contains(kIdeographicSpace)) ends.push_back(j);
    }
    // The text's end always closes the list, so even an empty text yields one end, 0.
    ends.push_back(text.size());
    return ends;
}

}  // namespace

void StarLabel::setLines(std::vector<StarLine> lines) {
    const bool same =
        lines.size() == lines_.size() &&
        std::equal(lines.begin(), lines.end(), lines_.begin(),
                   [](const StarLine& a, const StarLine& b) {
                       return a.text == b.text && a.start == b.start && a.origin == b.origin;
                   });
    if (same) return;
    lines_ = std::move(lines);
    update();
}

// The length counts characters of the whole text. With lines starting at 0 and 6, length 6 still
// belongs to the end of the first line, while 9 is measured as three characters into the second.
// Without lines, or past the last one, the text is measured as a single row.
QPoint StarLabel::pointAfter(qsizetype length) const {
    const QFontMetrics metrics(font());
    for (const StarLine& line : lines_) {
        if (length > line.start + line.text.size()) continue;
        return line.origin +
               QPoint(metrics.horizontalAdvance(line.text.left(length - line.start)), 0);
    }
    return {metrics.horizontalAdvance(text().left(length)), 0};
}

void StarLabel::paintEvent(QPaintEvent* event) {
    if (lines_.empty()) {
        QLabel::paintEvent(event);
        return;
    }
    QPainter painter(this);
    painter.setFont(font());
    const QRect room = contentsRect();
    for (const StarLine& line : lines_) {
        const QRect place(room.topLeft() + line.origin, room.bottomRight());
        style()->drawItemText(&painter, place, Qt::AlignLeft | Qt::AlignTop, palette(), isEnabled(),
                              line.text, foregroundRole());
    }
}

std::vector<QRect> textRects(const QLabel& label) {
    if (label.isHidden() || label.text().isEmpty()) return {};
    const bool plain = label.alignment() == (Qt::AlignLeft | Qt::AlignTop) && !label.wordWrap() &&
                       !label.autoFillBackground();
    // Alignment, wrapping or a filled background makes the text's own extent unreliable here, so
    // the whole label counts as covered.
    if (!plain) return {label.geometry()};
    const QFontMetrics metrics(label.font());
    std::vector<QRect> rects;
    const QStringList lines = label.text().split(QLatin1Char('\n'));
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const int width = metrics.horizontalAdvance(withoutTrailingSpaces(lines[i]));
        // A blank line covers nothing but still counts in i, so the lines below it keep their
        // height.
        if (width == 0) continue;
        rects.emplace_back(label.x(), label.y() + static_cast<int>(i) * metrics.lineSpacing(),
                           width, metrics.height());
    }
    return rects;
}

// Fills each line with as many stars as fit, keeping reserve pixels free after the text. Returns
// nullopt when a single star is too wide. Trailing gaps stay in the lines but not in the measured
// width, so each line starts where the previous one ends.
std::optional<std::vector<StarLine>> breakStars(const QFont& face, const QString& text, int width,
                                                int reserve) {
    const QFontMetrics metrics(face);
    const auto fits = [&](qsizetype from, qsizetype to) {
        return metrics.horizontalAdvance(withoutTrailingSpaces(text.mid(from, to - from))) +
                   reserve <=
               width;
    };
    std::vector<StarLine> lines;
    qsizetype start = 0;
    qsizetype fitted = 0;
    for (const qsizetype end : starEnds(text)) {
        if (fits(start, end)) {
            fitted = end;
            continue;
        }
        if (fitted == start) return std::nullopt;
        lines.push_back({text.mid(start, fitted - start), start, {}});
        start = fitted;
        // The star that overflowed the last line must fit alone on the new one.
        if (!fits(start, end)) return std::nullopt;
        fitted = end;
    }
    if (fitted > start) lines.push_back({text.mid(start, fitted - start), start, {}});
    return lines;
}

QRect lineRect(const QFont& face, const StarLine& line, QPoint corner, int reserve) {
    const QFontMetrics metrics(face);
    return {corner + line.origin,
            QSize(metrics.horizontalAdvance(withoutTrailingSpaces(line.text)) + reserve,
                  metrics.height())};
}

// The first line stays at the corner without being checked against the room. On false, origins
// already set and rectangles already added to room.taken remain.
bool placeLines(std::vector<StarLine>& lines, const QFont& face, QPoint corner, int width,
                int reserve, CellRoom& room) {
    if (lines.empty()) return true;
    const int gap = QFontMetrics(face).horizontalAdvance(kIdeographicSpace);
    const auto free = [&](const QRect& r) {
        // left() + width() is the true edge; QRect's right() lies one pixel before it.
        if (r.left() < corner.x() || r.left() + r.width() > corner.x() + width) return false;
        if (r.top() + r.height() > room.bottom) return false;
        return std::none_of(room.taken.begin(), room.taken.end(),
                            [&](const QRect& t) { return t.intersects(r); });
    };
    lines[0].origin = {0, 0};
    int top = corner.y();
    for (std::size_t i = 1; i < lines.size(); ++i) {
        StarLine& line = lines[i];
        // A free line first; failing that, room after what stands on a line.
        std::optional<QRect> place;
        for (const bool shared : {false, true}) {
            for (const int row : room.rows) {
                // Lines must descend in reading order, so only rows strictly below the previous
                // line qualify.
                if (row <= top) continue;
                QRect r = lineRect(face, StarLine{line.text, line.start, {0, row - corner.y()}},
                                   corner, reserve);
                if (shared) {
                    // Starting one gap left of the corner puts the line at the corner itself when
                    // nothing overlaps its row. With a gap of 12 and a neighbour ending at 50, it
                    // starts at 62.
                    int right = corner.x() - gap;
                    for (const QRect& t : room.taken) {
                        if (t.top() < r.top() + r.height() && r.top() < t.top() + t.height())
                            right = std::max(right, t.left() + t.width());
                    }
                    r.moveLeft(right + gap);
                }
                if (free(r)) {
                    place = r;
                    break;
                }
            }
            if (place) break;
        }
        if (!place) return false;
        line.origin = place->topLeft() - corner;
        // Recorded so that later lines keep clear of this one.
        room.taken.push_back(*place);
        top = place->top();
    }
    return true;
}

}  // namespace orv::ui
