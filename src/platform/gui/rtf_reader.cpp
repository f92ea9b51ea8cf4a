/*
 * Turns RTF source into the content of a QTextDocument in one pass over its characters. setRtfText
 * chooses between plain text and RTF, and for RTF lets RtfParser walk the source: braces save and
 * restore the formatting state, control words change it or stand for a character, and other
 * characters gather in a pending run. A run enters the document with the format in force at that
 * moment, so it has to be flushed before the state changes. rtfToPlainText takes the same path and
 * then drops the formatting.
 */
#include "platform/gui/rtf_reader.h"

#include "platform/files.h"

#include <QColor>
#include <QHash>
#include <QList>
#include <QSet>
#include <QTextBlockFormat>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>

namespace platform {

namespace {

enum class Destination { Text, ColourTable, Skip };

// What a group carries: character formatting, paragraph alignment, where its text goes, and
// how many fallback characters follow a \uN.
struct GroupState {
    bool bold = false;
    bool italic = false;
    bool underline = false;
    int halfPoints = 0; // 0 = the document's own size
    int colour = 0; // index into the colour table; 0 = automatic
    Qt::Alignment alignment = Qt::AlignLeft;
    int unicodeFallback = 1;
    Destination destination = Destination::Text;
};

// Groups whose content is not text.
bool isSkippedDestination(const QString& word)
{
    static const QSet<QString> words {
        QStringLiteral("fonttbl"),
        QStringLiteral("stylesheet"),
        QStringLiteral("info"),
        QStringLiteral("pict"),
        QStringLiteral("object"),
        QStringLiteral("fldinst"),
        QStringLiteral("header"),
        QStringLiteral("headerl"),
        QStringLiteral("headerr"),
        QStringLiteral("headerf"),
        QStringLiteral("footer"),
        QStringLiteral("footerl"),
        QStringLiteral("footerr"),
        QStringLiteral("footerf"),
        QStringLiteral("footnote"),
        QStringLiteral("listtable"),
        QStringLiteral("listoverridetable"),
        QStringLiteral("revtbl"),
        QStringLiteral("rsidtbl"),
        QStringLiteral("filetbl"),
        QStringLiteral("generator"),
        QStringLiteral("xmlnstbl"),
        QStringLiteral("themedata"),
        QStringLiteral("colorschememapping"),
        QStringLiteral("latentstyles"),
        QStringLiteral("datastore"),
        QStringLiteral("bkmkstart"),
        QStringLiteral("bkmkend"),
        QStringLiteral("xe"),
        QStringLiteral("tc"),
    };
    return words.contains(word);
}

// Control words that stand for one character.
QChar symbolOf(const QString& word)
{
    static const QHash<QString, QChar> symbols {
        { QStringLiteral("bullet"), QChar(0x2022) },
        { QStringLiteral("endash"), QChar(0x2013) },
        { QStringLiteral("emdash"), QChar(0x2014) },
        { QStringLiteral("lquote"), QChar(0x2018) },
        { QStringLiteral("rquote"), QChar(0x2019) },
        { QStringLiteral("ldblquote"), QChar(0x201C) },
        { QStringLiteral("rdblquote"), QChar(0x201D) },
    };
    // An unlisted word gives the null QChar, which applyWord takes to mean that the word is no
    // symbol.
    return symbols.value(word);
}

// Expects the source without its outer opening brace, so an empty stack stands for the document's
// own group. The source is held by reference and has to outlive the parser.
class RtfParser {
public:
    RtfParser(const QString& rtf, QTextDocument& document)
        : mText(rtf)
        , mCursor(&document)
    {
    }

    void run()
    {
        while (mPos < mText.size() && !mFinished) {
            const QChar c = mText[mPos];
            if (c == QLatin1Char('{')) {
                ++mPos;
                openGroup();
            } else if (c == QLatin1Char('}')) {
                ++mPos;
                closeGroup();
            } else if (c == QLatin1Char('\\')) {
                ++mPos;
                readControl();
            } else {
                ++mPos;
                mGroupStart = false;
                // Line ends in the source only break long lines; they are not text.
                if (c != QLatin1Char('\r') && c != QLatin1Char('\n'))
                    addChar(c);
            }
        }
        // With a closing brace missing, the last run is still pending here and would be lost.
        flush();
    }

private:
    void openGroup()
    {
        flush();
        // mState itself carries on, so the inner group starts with the outer one's formatting and
        // destination; a group nested in a skipped one is therefore skipped too.
        mStack.append(mState);
        mGroupStart = true;
    }

    void closeGroup()
    {
        // The pending run belongs to the closing group: with the state restored first, the x of
        // "{\b x}" would lose its bold.
        flush();
        if (mState.destination == Destination::ColourTable)
            endColourEntry(false);
        if (mStack.isEmpty()) {
            // The document's own closing brace: what follows it is not part of the text.
            mFinished = true;
            return;
        }
        mState = mStack.takeLast();
        mSkipFallback = 0;
        mGroupStart = false;
    }

    void readControl()
    {
        if (mPos >= mText.size())
            return;
        const QChar c = mText[mPos];
        if (isAsciiLetter(c)) {
            readControlWord();
            return;
        }
        ++mPos;
        // Kept before it is cleared, because "\*" counts only directly after the opening brace.
        const bool groupStart = mGroupStart;
        mGroupStart = false;
        switch (c.unicode()) {
        case '\\':
        case '{':
        case '}':
            addChar(c);
            break;
        case '\'':
            readHexByte();
            break;
        case '~':
            addChar(QChar::Nbsp);
            break;
        case '_':
            addChar(QChar(0x2011)); // non-breaking hyphen
            break;
        case '*':
            // "{\*\word ...}": a destination a reader that does not know it passes over.
            if (groupStart)
                mState.destination = Destination::Skip;
            break;
        // A backslash before a line end means \par. For "\r\n" the "\r" makes the paragraph and
        // run() then passes over the "\n", so only one results.
        case '\r':
        case '\n':
            paragraph();
            break;
        default:
            break; // \- optional hyphen and symbols without text
        }
    }

    // Splits "\fs24 x" into the word "fs", the parameter 24 and the delimiting blank, leaving mPos
    // at the x.
    void readControlWord()
    {
        const int start = mPos;
        while (mPos < mText.size() && isAsciiLetter(mText[mPos]))
            ++mPos;
        const QString word = mText.mid(start, mPos - start);
        bool hasParameter = false;
        int parameter = 0;
        const int numberStart = mPos;
        if (mPos < mText.size() && mText[mPos] == QLatin1Char('-'))
            ++mPos;
        while (mPos < mText.size() && mText[mPos].isDigit())
            ++mPos;
        if (mPos > numberStart && !(mPos == numberStart + 1 && mText[numberStart] == QLatin1Char('-'))) {
            hasParameter = true;
            parameter = mText.mid(numberStart, mPos - numberStart).toInt();
        } else {
            // A "-" without digits is no parameter; going back keeps the hyphen of "\b-" as text.
            mPos = numberStart;
        }
        // One blank after a control word only delimits it.
        if (mPos < mText.size() && mText[mPos] == QLatin1Char(' '))
            ++mPos;
        mGroupStart = false;
        applyWord(word, hasParameter, parameter);
    }

    // The group's destination is settled before the word is tried as text or as format, so words
    // inside the colour table or a skipped group leave the document alone.
    void applyWord(const QString& word, bool hasParameter, int parameter)
    {
        if (word == QLatin1String("colortbl")) {
            mState.destination = Destination::ColourTable;
            mColours.clear();
            resetColourEntry();
            return;
        }
        if (isSkippedDestination(word)) {
            mState.destination = Destination::Skip;
            return;
        }
        if (mState.destination == Destination::ColourTable) {
            int* component = word == QLatin1String("red") ? &mRed
                : word == QLatin1String("green")          ? &mGreen
                : word == QLatin1String("blue")           ? &mBlue
                                                          : nullptr;
            if (component) {
                *component = parameter;
                mColourSeen = true;
            }
            return;
        }
        if (mState.destination == Destination::Skip)
            return;
        if (word == QLatin1String("u")) {
            // \uN is a signed 16-bit number; the next \ucN characters are a fallback.
            addChar(QChar(char16_t(parameter < 0 ? parameter + 65536 : parameter)));
            mSkipFallback = mState.unicodeFallback;
            return;
        }
        if (word == QLatin1String("par")) {
            paragraph();
            return;
        }
        if (word == QLatin1String("line")) {
            addChar(QChar::LineSeparator);
            return;
        }
        if (word == QLatin1String("tab")) {
            addChar(QLatin1Char('\t'));
            return;
        }
        if (const QChar symbol = symbolOf(word); !symbol.isNull()) {
            addChar(symbol);
            return;
        }
        // A word that changes the format ends the run of text before it.
        flush();
        // \b and \b1 switch on, \b0 switches off.
        const bool on = !hasParameter || parameter != 0;
        if (word == QLatin1String("b"))
            mState.bold = on;
        else if (word == QLatin1String("i"))
            mState.italic = on;
        else if (word == QLatin1String("ul"))
            mState.underline = on;
        else if (word == QLatin1String("ulnone"))
            mState.underline = false;
        else if (word == QLatin1String("fs"))
            mState.halfPoints = hasParameter && parameter > 0 ? parameter : 0;
        else if (word == QLatin1String("cf"))
            mState.colour = hasParameter ? parameter : 0;
        else if (word == QLatin1String("uc"))
            mState.unicodeFallback = hasParameter && parameter >= 0 ? parameter : 1;
        else if (word == QLatin1String("plain"))
            resetCharacterFormat();
        else if (word == QLatin1String("pard"))
            mState.alignment = Qt::AlignLeft;
        else if (word == QLatin1String("ql"))
            mState.alignment = Qt::AlignLeft;
        else if (word == QLatin1String("qc"))
            mState.alignment = Qt::AlignHCenter;
        else if (word == QLatin1String("qr"))
            mState.alignment = Qt::AlignRight;
        else if (word == QLatin1String("qj"))
            mState.alignment = Qt::AlignJustify;
    }

    // Serves \plain. The alignment and the fallback count stay as they are; \pard is what resets
    // the alignment.
    void resetCharacterFormat()
    {
        mState.bold = mState.italic = mState.underline = false;
        mState.halfPoints = 0;
        mState.colour = 0;
    }

    void readHexByte()
    {
        const QString hex = mText.mid(mPos, 2);
        bool ok = false;
        const int byte = hex.toInt(&ok, 16);
        // Without two hex digits mPos stays put, and what stands there is read as ordinary source.
        if (!ok || hex.size() < 2)
            return;
        mPos += 2;
        const QString decoded = fromCp1252(QByteArray(1, char(byte)));
        if (!decoded.isEmpty())
            addChar(decoded[0]);
    }

    void addChar(QChar c)
    {
        // Of the characters in a colour table only ";" matters; it ends an entry.
        if (mState.destination == Destination::ColourTable) {
            if (c == QLatin1Char(';'))
                endColourEntry(true);
            return;
        }
        if (mState.destination != Destination::Text)
            return;
        if (mSkipFallback > 0) {
            --mSkipFallback;
            return;
        }
        mPending += c;
    }

    // Ends the current paragraph and opens the next with the same alignment, since RTF keeps
    // paragraph formatting until a word changes it.
    void paragraph()
    {
        if (mState.destination != Destination::Text)
            return;
        flush();
        // flush() does nothing when no text is pending, so an empty paragraph gets its alignment
        // only here.
        applyAlignment();
        QTextBlockFormat block;
        block.setAlignment(mState.alignment);
        mCursor.insertBlock(block, charFormat());
    }

    // Writes the pending run with the current state, which is why callers that change the format
    // or restore a group call it first.
    void flush()
    {
        if (mPending.isEmpty())
            return;
        applyAlignment();
        mCursor.insertText(mPending, charFormat());
        mPending.clear();
    }

    // Works on the whole block at the cursor, so the last alignment in force wins: in "a\qc b\par"
    // the a goes in left-aligned, then the b centres the paragraph with both. Merging leaves the
    // block's other properties alone.
    void applyAlignment()
    {
        QTextBlockFormat block;
        block.setAlignment(mState.alignment);
        mCursor.mergeBlockFormat(block);
    }

    QTextCharFormat charFormat() const
    {
        QTextCharFormat format;
        format.setFontWeight(mState.bold ? QFont::Bold : QFont::Normal);
        format.setFontItalic(mState.italic);
        format.setFontUnderline(mState.underline);
        // \fs23 becomes 11.5 points. Without a size the property stays unset and the document's
        // default font decides.
        if (mState.halfPoints > 0)
            format.setFontPointSize(mState.halfPoints / 2.0);
        // Index 0, an index beyond the table and an automatic entry all leave the text colour
        // unset.
        if (mState.colour > 0 && mState.colour < mColours.size() && mColours[mState.colour].isValid())
            format.setForeground(mColours[mState.colour]);
        return format;
    }

    void resetColourEntry()
    {
        mRed = mGreen = mBlue = 0;
        mColourSeen = false;
    }

    // An entry without components (the first, as a rule) is the automatic colour.
    void endColourEntry(bool terminated)
    {
        // "\colortbl;\red255;" gives an invalid colour at index 0 and red at index 1, so \cf1 is
        // red. The closing brace calls with false: it keeps a last colour that lacks its ";" but
        // adds nothing after a finished one. The masks hold components within the 0 to 255 that
        // QColor accepts.
        if (terminated || mColourSeen)
            mColours.append(mColourSeen ? QColor(mRed & 255, mGreen & 255, mBlue & 255) : QColor());
        resetColourEntry();
    }

    static bool isAsciiLetter(QChar c)
    {
        // QChar::isLetter would also accept é and read "\bé" as one unknown word instead of \b and
        // a letter.
        return (c >= QLatin1Char('a') && c <= QLatin1Char('z'))
            || (c >= QLatin1Char('A') && c <= QLatin1Char('Z'));
    }

    const QString& mText;
    QTextCursor mCursor;
    int mPos = 0;
    bool mFinished = false;
    // True from an opening brace until the next thing read.
    bool mGroupStart = false;
    int mSkipFallback = 0;
    GroupState mState;
    // The states of the enclosing groups, the innermost last.
    QList<GroupState> mStack;
    // The position is the N of \cfN, so automatic entries are stored as invalid colours rather
    // than left out.
    QList<QColor> mColours;
    int mRed = 0;
    int mGreen = 0;
    int mBlue = 0;
    bool mColourSeen = false;
    // Text read but not yet in the document; it has no format until flush() gives it one.
    QString mPending;
};

} // namespace

bool isRtf(const QString& text)
{
    int i = 0;
    while (i < text.size() && text[i].isSpace())
        ++i;
    // mid() returns fewer characters near the end of the text, so an empty or short text simply
    // compares unequal.
    return text.mid(i, 5) == QLatin1String("{\\rtf");
}

void setRtfText(QTextDocument& document, const QString& text)
{
    document.clear();
    if (!isRtf(text)) {
        document.setPlainText(text);
        return;
    }
    // isRtf passes over leading blanks, so they have to go before the character at index 0 is the
    // brace.
    QString body = text.trimmed();
    // The outer brace opens the document's group; the parser starts inside it.
    body.remove(0, 1);
    RtfParser parser(body, document);
    parser.run();
}

// Paragraph ends and \line both come out as "\n", and the non-breaking space of \~ as an ordinary
// blank, because toPlainText converts them.
QString rtfToPlainText(const QString& text)
{
    QTextDocument document;
    setRtfText(document, text);
    return document.toPlainText();
}

} // namespace platform
