/*
 * Turns a stored string into RichText, either line by line as plain text or in one forward pass
 * over RTF. The pass keeps a stack of group states, so that style, font and destination return to
 * their former values when a group closes. Characters go straight into the current paragraph,
 * while `\'xx` bytes wait in a buffer and are decoded with the font in force. The buffer must
 * therefore be flushed before anything changes the font, the style or the group stack. Control
 * words that are not known fall through without effect.
 */
#include "platform/rtf/Rtf.h"

#include "platform/base/Windows874.h"

#include <QHash>
#include <QSet>
#include <QTextCodec>
#include <QTextDocument>

namespace pelorin {
namespace {

// Where the program's documents come from, the ANSI code page is 874; a document that names none is taken as such.
constexpr int ThaiCodePage = 874;

/// Code pages of the font character sets that a Windows editor writes; others follow the document's code page.
const QHash<int, int> CharsetCodePages = {{0, 1252},   {161, 1253}, {162, 1254}, {163, 1258}, {177, 1255},
                                          {178, 1256}, {186, 1257}, {204, 1251}, {222, 874},  {238, 1250},
                                          {128, 932},  {129, 949},  {134, 936},  {136, 950}};

/// Groups whose content is no text of the document. Any group that starts with \* is skipped as well.
const QSet<QString> SkippedDestinations = {"colortbl",     "stylesheet",
                                           "info",         "pict",
                                           "object",       "header",
                                           "headerl",      "headerr",
                                           "headerf",      "footer",
                                           "footerl",      "footerr",
                                           "footerf",      "footnote",
                                           "listtable",    "listoverridetable",
                                           "revtbl",       "rsidtbl",
                                           "filetbl",      "xmlnstbl",
                                           "themedata",    "colorschememapping",
                                           "latentstyles", "datastore",
                                           "fldinst",      "generator",
                                           "author",       "operator",
                                           "title",        "subject",
                                           "keywords",     "comment",
                                           "doccomm",      "company",
                                           "category",     "bkmkstart",
                                           "bkmkend",      "txe",
                                           "xe",           "tc",
                                           "objdata",      "result",
                                           "shppict",      "nonshppict",
                                           "template",     "userprops"};

/// Control words that stand for a character.
const QHash<QString, QChar> CharacterWords = {
    {"tab", u'\t'},           {"cell", u'\t'},          {"line", QChar::LineSeparator}, {"emdash", u'\u2014'},
    {"endash", u'\u2013'},    {"bullet", u'\u2022'},    {"lquote", u'\u2018'},          {"rquote", u'\u2019'},
    {"ldblquote", u'\u201C'}, {"rdblquote", u'\u201D'}, {"emspace", u'\u2003'},         {"enspace", u'\u2002'},
};

// Where a group's content goes: into the paragraphs, into the table of font code pages, or
// nowhere.
enum class Destination { Text, FontTable, Skipped };

// What a group inherits from the one around it and gives back at its end. OpenGroup pushes a copy,
// so in `{\b x}y` only x is bold, and a group inside a skipped one starts out skipped as well.
struct GroupState {
    Destination Into = Destination::Text;
    bool Bold = false;
    double PointSize = 0;
    int Font = -1;
    int SkipAfterUnicode = 1;
};

class Reader {
public:
    // Keeps a reference only, so the source string must outlive the reader.
    explicit Reader(const QString& source) : Source_(source) {}

    // Takes one token a turn; each handler moves At_ past what it consumes. Raw line breaks in the
    // source are layout of the file, not text. It is good for one call, as the result is moved
    // out.
    RichText Read()
    {
        while (At_ < Source_.size()) {
            const QChar c = Source_[At_++];
            if (c == u'{')
                OpenGroup();
            else if (c == u'}')
                CloseGroup();
            else if (c == u'\\')
                ControlWord();
            else if (c != u'\r' && c != u'\n')
                Character(c);
            if (Groups_.empty())
                break; // the document's own group has closed
        }
        FlushBytes();
        // The last \par ends the last paragraph; only text after it makes one more.
        if (!Paragraph_.Runs.empty())
            Text_.push_back(std::move(Paragraph_));
        return std::move(Text_);
    }

private:
    // Needs an open group. Read guarantees that, since IsRtf has checked that the source starts
    // with a brace and the loop ends as soon as the stack is empty.
    GroupState& State() { return Groups_.back(); }

    void OpenGroup()
    {
        FlushBytes();
        PendingSkip_ = 0;
        Groups_.push_back(Groups_.empty() ? GroupState() : State());
    }

    void CloseGroup()
    {
        // Must come before the pop: the bytes in `{\b\f1 \'a1}` need the bold and the font of the
        // closing group.
        FlushBytes();
        PendingSkip_ = 0;
        if (!Groups_.empty())
            Groups_.pop_back();
    }

    // Reads letters, an optional signed number and one delimiting space, starting just after the
    // backslash. `\fs28 A` gives the word fs with 28 and leaves At_ on the A; a second space would
    // be text.
    void ControlWord()
    {
        if (At_ >= Source_.size())
            return;
        const QChar first = Source_[At_];
        if (!first.isLetter() || first.unicode() > 0x7f)
            return ControlSymbol(Source_[At_++]);

        const qsizetype start = At_;
        while (At_ < Source_.size() && Source_[At_].unicode() < 0x80 && Source_[At_].isLetter())
            ++At_;
        const QString word = Source_.mid(start, At_ - start);
        const qsizetype numberStart = At_;
        if (At_ < Source_.size() && Source_[At_] == u'-')
            ++At_;
        while (At_ < Source_.size() && Source_[At_] >= u'0' && Source_[At_] <= u'9')
            ++At_;
        const QString digits = Source_.mid(numberStart, At_ - numberStart);
        const bool hasNumber = !digits.isEmpty() && digits != u"-";
        // A minus without digits is no number: it is given back and read as text.
        if (!hasNumber)
            At_ = numberStart;
        const int number = hasNumber ? digits.toInt() : 0;
        if (At_ < Source_.size() && Source_[At_] == u' ')
            ++At_; // the delimiter belongs to the word

        // Raw data is jumped over by its length, because a brace or backslash in it would
        // otherwise be read as a token. The jump stops at the end of the source if the count runs
        // past it.
        if (word == u"bin") {
            At_ = std::min(At_ + std::max(number, 0), Source_.size());
            return;
        }
        // Goes ahead of the fallback test below because Unicode makes that test itself; making it
        // twice would count one token as two.
        if (word == u"u" && hasNumber)
            return Unicode(number);
        if (SkipsFallback())
            return;
        Apply(word, hasNumber, number);
    }

    void ControlSymbol(QChar symbol)
    {
        // The byte is only gathered here, since it may be half of a two-byte character. Both digit
        // places are passed over even when they are not hexadecimal, and nothing is added then.
        if (symbol == u'\'') {
            bool ok = At_ + 2 <= Source_.size();
            const int byte = Source_.mid(At_, 2).toInt(ok ? &ok : nullptr, 16);
            At_ = std::min(At_ + 2, Source_.size());
            if (ok && !SkipsFallback() && State().Into == Destination::Text)
                Bytes_.append(char(byte));
            return;
        }
        if (SkipsFallback())
            return;
        // Marking the group is enough to drop all that follows in it, since its nested groups copy
        // the mark. A backslash before a line break counts as \par; of a CR LF pair the CR ends
        // the paragraph and Read ignores the LF.
        if (symbol == u'*')
            State().Into = Destination::Skipped;
        else if (symbol == u'\\' || symbol == u'{' || symbol == u'}')
            Character(symbol);
        else if (symbol == u'~')
            Character(QChar::Nbsp);
        else if (symbol == u'_')
            Character(u'\u2011');
        else if (symbol == u'\n' || symbol == u'\r')
            EndParagraph();
        // Others, such as \- (an optional hyphen) and \| (a formula character), show nothing.
    }

    void Apply(const QString& word, bool hasNumber, int number)
    {
        // The reference stays good throughout, as nothing called from here pushes or pops a group.
        GroupState& state = State();
        if (word == u"fonttbl")
            state.Into = Destination::FontTable;
        else if (SkippedDestinations.contains(word))
            state.Into = Destination::Skipped;
        else if (word == u"uc")
            state.SkipAfterUnicode = std::max(number, 0);
        else if (word == u"ansicpg")
            CodePage_ = number;
        else if (state.Into == Destination::FontTable)
            ApplyToFont(word, number);
        else if (state.Into == Destination::Skipped)
            return;
        else if (word == u"f")
            SetFont(number);
        else if (word == u"b")
            SetStyle(!hasNumber || number != 0, state.PointSize);
        else if (word == u"fs")
            SetStyle(state.Bold, number > 0 ? number / 2.0 : 0);
        else if (word == u"plain")
            SetStyle(false, 0);
        else if (word == u"par" || word == u"row" || word == u"page" || word == u"sect")
            EndParagraph();
        else if (const auto character = CharacterWords.find(word); character != CharacterWords.end())
            Character(*character);
    }

    // An entry names its font first and then its character set, so TableFont_ carries the number
    // across: `\f1\fcharset222` maps font 1 to 874. A character set that is not listed makes no
    // entry, which leaves the font on the document's code page.
    void ApplyToFont(const QString& word, int number)
    {
        if (word == u"f")
            TableFont_ = number;
        else if (word == u"fcharset" && CharsetCodePages.contains(number))
            FontCodePages_[TableFont_] = CharsetCodePages[number];
        else if (word == u"cpg")
            FontCodePages_[TableFont_] = number;
    }

    void SetFont(int font)
    {
        // Bytes already gathered were written in the old font and must be decoded with it;
        // SetStyle flushes first for the same reason, with bold and size.
        FlushBytes();
        State().Font = font;
    }

    void SetStyle(bool bold, double pointSize)
    {
        FlushBytes();
        State().Bold = bold;
        State().PointSize = pointSize;
    }

    void Unicode(int number)
    {
        if (SkipsFallback() || State().Into != Destination::Text)
            return;
        FlushBytes();
        Append(QChar(char16_t(number < 0 ? number + 0x10000 : number)));
        PendingSkip_ = State().SkipAfterUnicode;
    }

    void Character(QChar c)
    {
        if (SkipsFallback() || State().Into != Destination::Text)
            return;
        // Waiting bytes stand before this character in the source, so they go in first.
        FlushBytes();
        Append(c);
    }

    /// Whether this token is part of the stand-in that follows a \u character, and so is dropped.
    bool SkipsFallback()
    {
        if (PendingSkip_ == 0)
            return false;
        --PendingSkip_;
        return true;
    }

    // A paragraph without runs is stored too, so two \par in a row leave an empty line.
    void EndParagraph()
    {
        if (State().Into != Destination::Text)
            return;
        FlushBytes();
        Text_.push_back(std::move(Paragraph_));
        Paragraph_ = {};
    }

    /// Bytes are gathered until the next other token, so that a code page of two-byte characters reads whole.
    void FlushBytes()
    {
        if (Bytes_.isEmpty())
            return;
        // The font's own code page wins; a font without an entry uses the one from \ansicpg, or
        // 874 if none was given.
        const auto font = FontCodePages_.find(State().Font);
        const int codePage = font != FontCodePages_.end() ? *font : CodePage_;
        Append(Decode(Bytes_, codePage));
        Bytes_.clear();
    }

    // Tries the codec under two names, as with windows-949 and then CP949. Latin-1 comes last
    // because it has a character for every byte, so an unknown code page still gives some text.
    static QString Decode(const QByteArray& bytes, int codePage)
    {
        if (codePage == ThaiCodePage)
            return FromWindows874(bytes);
        if (const QTextCodec* codec = QTextCodec::codecForName("windows-" + QByteArray::number(codePage)))
            return codec->toUnicode(bytes);
        if (const QTextCodec* codec = QTextCodec::codecForName("CP" + QByteArray::number(codePage)))
            return codec->toUnicode(bytes);
        return QString::fromLatin1(bytes);
    }

    void Append(const QString& text)
    {
        const GroupState& state = State();
        std::vector<TextRun>& runs = Paragraph_.Runs;
        // A new run starts only where the style really differs, so a repeated `\b0` does not split
        // the text.
        if (runs.empty() || runs.back().Bold != state.Bold || runs.back().PointSize != state.PointSize)
            runs.push_back({{}, state.Bold, state.PointSize});
        runs.back().Text += text;
    }

    const QString& Source_;
    qsizetype At_ = 0;
    std::vector<GroupState> Groups_;
    int CodePage_ = ThaiCodePage;
    QHash<int, int> FontCodePages_;
    int TableFont_ = -1;
    int PendingSkip_ = 0;
    QByteArray Bytes_;
    TextParagraph Paragraph_;
    RichText Text_;
};

// CR LF is replaced before a lone CR, or each such pair would make two breaks. Empty lines become
// paragraphs without runs, and a final line break leaves one at the end: "a\n" gives two
// paragraphs.
RichText ReadPlainText(const QString& stored)
{
    RichText text;
    QString lines = stored;
    lines.replace(u"\r\n"_qs, u"\n"_qs).replace(u'\r', u'\n');
    for (const QString& line : lines.split(u'\n'))
        text.push_back({line.isEmpty() ? std::vector<TextRun>() : std::vector{TextRun{line}}});
    return text;
}

} // namespace

bool IsRtf(const QString& stored)
{
    return stored.trimmed().startsWith(u"{\\rtf"_qs);
}

RichText ReadRtf(const QString& stored)
{
    // An empty text has no paragraphs at all, where splitting it would give one.
    if (!IsRtf(stored))
        return stored.isEmpty() ? RichText() : ReadPlainText(stored);
    // Has to be a named local, because the reader refers to it until Read returns.
    const QString source = stored.trimmed();
    return Reader(source).Read();
}

void ReadRtf(const QString& stored, QTextDocument& document)
{
    ToDocument(ReadRtf(stored), document);
}

} // namespace pelorin
