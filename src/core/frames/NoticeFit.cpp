#include "core/frames/NoticeFit.h"

#include <QDir>
#include <QGuiApplication>
#include <QLabel>
#include <QRegularExpression>
#include <QScreen>
#include <QTextLayout>
#include <algorithm>
#include <vector>

namespace pelorin {
namespace {

bool Separator(QChar c)
{
    return c == '/' || c == '\\';
}

/// Whether a path begins at `at`: after a blank, a bracket or a quote, from the root, a drive or a share. A date
/// ("1/2569"), a room ("ม.6/1") or a lone "/" between words is none.
bool PathStarts(const QString& text, qsizetype at)
{
    const qsizetype n = text.size();
    if (at > 0 && !text[at - 1].isSpace() && text[at - 1] != '(' && text[at - 1] != '"' && text[at - 1] != '\'')
        return false;
    const auto is = [&](qsizetype i, auto test) { return i < n && test(text[i]); };
    if (text[at] == '/')
        return is(at + 1, [](QChar c) { return !c.isSpace() && c != '/'; });
    if (text[at] == '\\')
        return is(at + 1, [](QChar c) { return c == '\\'; }) && is(at + 2, [](QChar c) { return !c.isSpace(); });
    return text[at].unicode() < 128 && text[at].isLetter() && is(at + 1, [](QChar c) { return c == ':'; }) &&
           is(at + 2, Separator);
}

qsizetype WordEnd(const QString& text, qsizetype from)
{
    while (from < text.size() && !text[from].isSpace())
        ++from;
    return from;
}

/// Whether the word `word` after a blank ends the name of a file that the path so far began: "DB.mdb" after
/// "\Pelorin", where that name has no extension yet.
bool EndsFileName(QStringView path, QStringView word)
{
    static const QRegularExpression extension("^[^/\\\\\\s]*\\.[A-Za-z0-9]{1,5}[)\\],;:]*$");
    const qsizetype last = std::max(path.lastIndexOf('/'), path.lastIndexOf('\\'));
    return !path.mid(last + 1).contains('.') && extension.match(word.toString()).hasMatch();
}

/// Whether a word after a blank reads as a date, a term or a room ("29/12/2569", "1/2569", "ม.6/1"): its slashes
/// part numbers, and it goes on no path before it.
bool DateOrRoom(QStringView word)
{
    static const QRegularExpression numbered(QStringLiteral("^[\\p{Thai}.]*[0-9๐-๙]+(/[0-9๐-๙]+)+[)\\],;:.]*$"));
    return numbered.match(word.toString()).hasMatch();
}

struct Span {
    qsizetype From;
    qsizetype To;
};

std::vector<Span> PathSpans(const QString& text, const QStringList& known)
{
    std::vector<Span> spans;
    // The paths the code names first, each where it stands, the longest first (a file before the folder that holds
    // it); then the others, between them.
    QStringList longestFirst = known;
    std::stable_sort(longestFirst.begin(), longestFirst.end(),
                     [](const QString& a, const QString& b) { return a.size() > b.size(); });
    for (const QString& path : longestFirst) {
        const QString shown = QDir::toNativeSeparators(path);
        if (shown.isEmpty())
            continue;
        for (qsizetype at = text.indexOf(shown); at >= 0; at = text.indexOf(shown, at + shown.size())) {
            // A longer path that begins with this one (a file in the folder named) is taken whole.
            const qsizetype to = WordEnd(text, at + shown.size());
            const bool within =
                std::any_of(spans.begin(), spans.end(), [&](const Span& s) { return at < s.To && to > s.From; });
            if (!within)
                spans.push_back({at, to});
        }
    }
    const auto taken = [&](qsizetype at) {
        return std::find_if(spans.begin(), spans.end(), [&](const Span& s) { return at >= s.From && at < s.To; });
    };
    std::vector<Span> found;
    for (qsizetype at = 0; at < text.size(); ++at) {
        if (const auto span = taken(at); span != spans.end()) {
            at = span->To - 1;
            continue;
        }
        if (!PathStarts(text, at))
            continue;
        qsizetype to = WordEnd(text, at);
        // A blank within the path: the words after it that go on with the path.
        while (to + 1 < text.size() && text[to] == ' ' && taken(to + 1) == spans.end() && !PathStarts(text, to + 1)) {
            const qsizetype next = WordEnd(text, to + 1);
            const QStringView word = QStringView(text).mid(to + 1, next - to - 1);
            const bool goesOn = std::any_of(word.begin(), word.end(), Separator) && !DateOrRoom(word);
            if (word.isEmpty() || !(goesOn || EndsFileName(QStringView(text).mid(at, to - at), word)))
                break;
            to = next;
        }
        found.push_back({at, to});
        at = to;
    }
    spans.insert(spans.end(), found.begin(), found.end());
    std::sort(spans.begin(), spans.end(), [](const Span& a, const Span& b) { return a.From < b.From; });
    return spans;
}

/// A part of the notice's text: a path, on a line of its own, or the words between them, which may hold lines of
/// their own.
struct Piece {
    QString Text;
    bool Path;
};

std::vector<Piece> Pieces(const QString& text, const QStringList& known)
{
    std::vector<Piece> pieces;
    qsizetype at = 0;
    const auto words = [&](qsizetype to) {
        QString between = text.mid(at, to - at);
        // The blanks beside a path go with the line it breaks.
        static const QRegularExpression edges("^[ \\t]+|[ \\t]+$");
        between.remove(edges);
        if (!between.isEmpty())
            pieces.push_back({between, false});
    };
    for (const Span& span : PathSpans(text, known)) {
        words(span.From);
        pieces.push_back({text.mid(span.From, span.To - span.From), true});
        at = span.To;
    }
    words(text.size());
    return pieces;
}

QString Joined(const std::vector<Piece>& pieces)
{
    QString text;
    for (const Piece& piece : pieces) {
        if (!text.isEmpty() && !text.endsWith('\n') && !piece.Text.startsWith('\n'))
            text += '\n';
        text += piece.Text;
    }
    return text;
}

/// A path wider than `most`, broken after the separators where it must be, each line as full as it can be.
QString BrokenPath(const QString& path, const QFontMetrics& metrics, int most)
{
    QString lines, line;
    qsizetype from = 0;
    for (qsizetype at = 0; at <= path.size(); ++at) {
        if (at < path.size() && !(Separator(path[at]) && at > from))
            continue;
        const QString part = path.mid(from, at - from + (at < path.size() ? 1 : 0));
        if (!line.isEmpty() && metrics.horizontalAdvance(line + part) > most) {
            lines += line + '\n';
            line.clear();
        }
        line += part;
        from = at + 1;
    }
    return lines + line;
}

/// The lines that `text` takes at `width`, as a wrapping label lays it.
int LinesAt(const QString& text, const QFont& font, int width)
{
    QTextLayout layout(text, font);
    QTextOption option;
    option.setWrapMode(QTextOption::WordWrap);
    layout.setTextOption(option);
    layout.beginLayout();
    int lines = 0;
    while (true) {
        QTextLine line = layout.createLine();
        if (!line.isValid())
            break;
        line.setLineWidth(width);
        ++lines;
    }
    layout.endLayout();
    return lines;
}

} // namespace

QStringList PathsIn(const QString& text, const QStringList& known)
{
    QStringList paths;
    for (const Span& span : PathSpans(text, known))
        paths << text.mid(span.From, span.To - span.From);
    return paths;
}

QString PathsOnOwnLines(const QString& text, const QStringList& known)
{
    return Joined(Pieces(text, known));
}

void FitNotice(QLabel& label, const QString& text, NoticeWidth width, const QStringList& known)
{
    const QFontMetrics metrics = label.fontMetrics();
    const QScreen* screen = label.screen() ? label.screen() : QGuiApplication::primaryScreen();
    // What a label loses of its width to rounding and its own edges.
    constexpr int Slack = 4;
    const int most = std::max(width.Widest, (screen ? screen->availableGeometry().width() : 800) - width.Beside);
    std::vector<Piece> pieces = Pieces(text, known);
    int paths = 0;
    for (Piece& piece : pieces) {
        if (!piece.Path)
            continue;
        if (metrics.horizontalAdvance(piece.Text) + Slack > most)
            piece.Text = BrokenPath(piece.Text, metrics, most - Slack);
        for (const QString& line : piece.Text.split('\n'))
            paths = std::max(paths, metrics.horizontalAdvance(line) + Slack);
    }
    // The words' lines: one line where they fit, else as even as the same number of lines allows.
    int words = 0;
    for (const Piece& piece : pieces) {
        if (piece.Path)
            continue;
        for (const QString& line : piece.Text.split('\n')) {
            const int natural = metrics.horizontalAdvance(line) + Slack;
            if (natural <= std::max(width.Widest, paths)) {
                words = std::max(words, natural);
                continue;
            }
            const int wide = std::max(width.Widest, paths);
            const int count = LinesAt(line, label.font(), wide - Slack);
            int low = width.Narrowest, high = wide;
            while (low < high) {
                const int middle = (low + high) / 2;
                if (LinesAt(line, label.font(), middle - Slack) <= count)
                    high = middle;
                else
                    low = middle + 1;
            }
            words = std::max(words, high);
        }
    }
    const int narrowest = std::max({width.Narrowest, words, paths});
    // The label's own edges (a frame, the padding of its style) come on top of its text's width.
    label.ensurePolished();
    const QMargins margins = label.contentsMargins();
    const int edges = margins.left() + margins.right() + 2 * label.frameWidth();
    label.setWordWrap(true);
    label.setText(Joined(pieces));
    label.setMinimumWidth(narrowest + edges);
    label.setMaximumWidth(std::max(narrowest, std::max(width.Widest, paths)) + edges);
}

} // namespace pelorin
