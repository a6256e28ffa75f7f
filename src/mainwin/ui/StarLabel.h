#pragma once
// The labels of a cell's main, auxiliary and malefic stars. A text too long for its label's one
// line is broken at the gaps between stars and its further lines stand on the cell's next free
// lines, in the label's own face, instead of shrinking the face until the text fits.

#include <QLabel>
#include <QPoint>
#include <QRect>
#include <QString>
#include <optional>
#include <vector>

namespace orv::ui {

// One line of a star label's text: where it begins in the label's text and where its top-left
// corner stands, from the label's corner.
struct StarLine {
    QString text;
    qsizetype start = 0;
    QPoint origin;
};

class StarLabel : public QLabel {
    Q_OBJECT
  public:
    using QLabel::QLabel;

    // The lines the text stands on; empty while it stands on one line, painted as any label.
    const std::vector<StarLine>& lines() const { return lines_; }
    void setLines(std::vector<StarLine> lines);

    // Where the text's first `length` characters end, from the label's corner: the right end of
    // that text on the line it ends on, at the top of the line.
    QPoint pointAfter(qsizetype length) const;

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    std::vector<StarLine> lines_;
};

// A cell as the wrapping of its star labels sees it, in the window's pixels.
struct CellRoom {
    std::vector<int> rows;     // the tops of the cell's lines of stars, top first
    int bottom = 0;            // where the stars' lines end: the top of the cell's bottom line
    std::vector<QRect> taken;  // what stands in the cell already: texts and badges
};

// The rectangles of a label's lines of text, each as wide as its text without its trailing
// spaces (a label's whole rectangle where its alignment is not top-left).
std::vector<QRect> textRects(const QLabel& label);

// Breaks `text` at the gaps between its stars into lines no wider than `width` in `face`, each
// keeping `reserve` pixels after its last star for a transformation mark. Nothing when a star
// does not fit a line of its own.
std::optional<std::vector<StarLine>> breakStars(const QFont& face, const QString& text, int width,
                                                int reserve);

// The rectangle of a line standing at `corner`: its text without the trailing spaces, and the
// reserve after it.
QRect lineRect(const QFont& face, const StarLine& line, QPoint corner, int reserve);

// Puts each line after the first below the one before it, within `width` of the label's left
// edge at `corner`: on the first line of `room` below that is free at that edge, or failing that
// after what stands on the first line below with room left. The first line stays at the corner
// and should already be among room.taken; the others join it there. False when no line below
// has room for one of them.
bool placeLines(std::vector<StarLine>& lines, const QFont& face, QPoint corner, int width,
                int reserve, CellRoom& room);

}  // namespace orv::ui
