/*
 * Checks that RTF source turns into the right text, character formats and paragraph alignment in a
 * QTextDocument, and that escaped text survives a round trip. A table of small snippets drives
 * most of it: each snippet is loaded into a fresh document, its plain text is compared there and
 * again through rtfToPlainText, and formatOf then samples the format of chosen fragments. The
 * remaining tests cover alignment, replacing old content, recognising the header, and RtfEscape,
 * whose output is wrapped in a minimal header and read back.
 */
#include "platform/gui/rtf_reader.h"

#include "support/test_support.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <gtest/gtest.h>

using namespace platform;

namespace {

// The format expected on the first character of a fragment of the plain text.
struct FormatCheck {
    // Found by its first occurrence in the plain text, so it must not also appear earlier in the
    // snippet's result.
    QString fragment;
    // The defaults are checked too: a row giving only a fragment asserts not bold, not italic, not
    // underlined, no size and no colour.
    bool bold = false;
    bool italic = false;
    bool underline = false;
    double points = 0; // 0: the document's own size (no \fs given)
    QColor colour {}; // invalid: the automatic colour (no foreground set)
};

struct RtfCase {
    const char* name;
    QString rtf;
    QString plain;
    // Empty when only the text matters; the format loop then has nothing to run.
    QList<FormatCheck> formats;
};

// Document positions match indexes in toPlainText because a paragraph break counts as one
// character in both. For "b" in "abc" the index is 1, so the cursor goes to 2 and reports the
// format of "b"; at 1 it would report that of "a".
QTextCharFormat formatOf(QTextDocument& document, const QString& fragment)
{
    const int at = document.toPlainText().indexOf(fragment);
    // Does not stop the test, so a missing fragment (-1) is raised to 0 below to keep the position
    // from going negative.
    EXPECT_GE(at, 0) << "fragment " << fragment.toStdString() << " not in the text";
    QTextCursor cursor(&document);
    cursor.setPosition(qMax(0, at) + 1); // the format of the character before the cursor
    return cursor.charFormat();
}

// Left open on purpose: each case appends its body and the closing brace. The space after \fs20
// ends that word and is not text, and 20 half-points give the 10 points the cases expect. The
// colour table starts with an empty entry, so \cf0 is automatic, \cf1 red and \cf2 blue; \cf9 lies
// past the end and is expected to be automatic as well.
const QString kHeader
    = QStringLiteral("{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fswiss\\fcharset0 Arial;}"
                     "{\\f1\\fmodern Courier New;}}"
                     "{\\colortbl ;\\red255\\green0\\blue0;\\red0\\green0\\blue255;}"
                     "{\\*\\generator Riched20 10.0.19041;}\\viewkind4\\uc1\\pard\\f0\\fs20 ");

} // namespace

TEST(RtfReader, SnippetsGiveTheirTextAndFormats)
{
    const QColor red(255, 0, 0);
    const QColor blue(0, 0, 255);
    const QList<RtfCase> cases {
        { "paragraphs", QStringLiteral("{\\rtf1\\ansi Line one\\par Line two}"),
            QStringLiteral("Line one\nLine two"), { { QStringLiteral("Line two") } } },
        { "header_destinations_skipped", kHeader + QStringLiteral("Features\\par}"),
            QStringLiteral("Features\n"), { { QStringLiteral("Features"), false, false, false, 10 } } },
        { "switches_on_and_off",
            QStringLiteral(
                "{\\rtf1 plain \\b bold\\b0  \\i italic\\i0  \\ul under\\ulnone  \\ul more\\ul0  end}"),
            QStringLiteral("plain bold italic under more end"),
            { { QStringLiteral("plain") }, { QStringLiteral("bold"), true },
                { QStringLiteral("italic"), false, true }, { QStringLiteral("under"), false, false, true },
                { QStringLiteral("more"), false, false, true }, { QStringLiteral("end") } } },
        { "group_keeps_its_format_inside", QStringLiteral("{\\rtf1 a{\\b\\fs28 b}c}"), QStringLiteral("abc"),
            { { QStringLiteral("b"), true, false, false, 14 }, { QStringLiteral("c") } } },
        { "colour_table", kHeader + QStringLiteral("\\cf1 red\\cf2  blue\\cf0  auto\\cf9  beyond}"),
            QStringLiteral("red blue auto beyond"),
            { { QStringLiteral("red"), false, false, false, 10, red },
                { QStringLiteral("blue"), false, false, false, 10, blue },
                { QStringLiteral("auto"), false, false, false, 10 },
                { QStringLiteral("beyond"), false, false, false, 10 } } },
        { "half_points", QStringLiteral("{\\rtf1\\fs15 small \\fs36 big}"), QStringLiteral("small big"),
            { { QStringLiteral("small"), false, false, false, 7.5 },
                { QStringLiteral("big"), false, false, false, 18 } } },
        { "plain_resets_character_format", QStringLiteral("{\\rtf1\\b\\i\\ul\\fs30 x\\plain y}"),
            QStringLiteral("xy"),
            { { QStringLiteral("x"), true, true, true, 15 }, { QStringLiteral("y") } } },
        { "escaped_symbols_and_cp1252_bytes",
            QStringLiteral("{\\rtf1 a\\\\b \\{c\\} 50\\'b0F caf\\'e9 \\'93q\\'94\\~x}"),
            QStringLiteral("a\\b {c} 50\u00B0F caf\u00E9 \u201Cq\u201D x"), {} },
        { "unicode_with_fallback",
            QStringLiteral("{\\rtf1\\uc1 a\\u937?b \\u-4064?c{\\uc2\\u8364\\'80\\'80d}\\u8364?e}"),
            QStringLiteral("a\u03A9b \uF020c\u20ACd\u20ACe"), {} },
        { "symbol_words",
            QStringLiteral(
                "{\\rtf1\\bullet  a\\endash b\\emdash c\\ldblquote d\\rdblquote\\lquote e\\rquote}"),
            QStringLiteral("\u2022 a\u2013b\u2014c\u201Cd\u201D\u2018e\u2019"), {} },
        { "line_and_tab", QStringLiteral("{\\rtf1 a\\line b\\tab c}"), QStringLiteral("a\nb\tc"), {} },
        { "unknown_words_and_star_groups",
            QStringLiteral("{\\rtf1 a \\unknownword12 b{\\*\\userprops hidden}c{\\info{\\title T}}}"),
            QStringLiteral("a bc"), {} },
        { "field_shows_its_result",
            QStringLiteral("{\\rtf1 see {\\field{\\*\\fldinst HYPERLINK \"x\"}{\\fldrslt the site}}.}"),
            QStringLiteral("see the site."), {} },
        { "source_line_ends_are_not_text", QStringLiteral("{\\rtf1 one\r\ntwo\\\r\nthree}"),
            QStringLiteral("onetwo\nthree"), {} },
        { "missing_closing_brace", QStringLiteral("{\\rtf1 abc"), QStringLiteral("abc"), {} },
        { "text_after_the_document_ignored", QStringLiteral("{\\rtf1 abc}} tail"), QStringLiteral("abc"),
            {} },
        { "not_rtf_is_plain_text", QStringLiteral("Just text\nwith {braces} and \\b"),
            QStringLiteral("Just text\nwith {braces} and \\b"), { { QStringLiteral("text") } } },
        { "empty_field", QString(), QString(), {} },
    };
    for (const RtfCase& c : cases) {
        SCOPED_TRACE(c.name);
        QTextDocument document;
        setRtfText(document, c.rtf);
        EXPECT_EQ(document.toPlainText(), c.plain);
        EXPECT_EQ(rtfToPlainText(c.rtf), c.plain);
        for (const FormatCheck& check : c.formats) {
            SCOPED_TRACE(check.fragment.toStdString());
            const QTextCharFormat format = formatOf(document, check.fragment);
            EXPECT_EQ(format.fontWeight() == QFont::Bold, check.bold);
            EXPECT_EQ(format.fontItalic(), check.italic);
            EXPECT_EQ(format.fontUnderline(), check.underline);
            // An unset size is tested by the missing property, which proves the reader left the
            // document's own size in force.
            if (check.points > 0)
                EXPECT_DOUBLE_EQ(format.fontPointSize(), check.points);
            else
                EXPECT_FALSE(format.hasProperty(QTextFormat::FontPointSize));
            // An unset foreground still yields a brush with a colour, so only the property tells
            // automatic from an explicit black.
            if (check.colour.isValid())
                EXPECT_EQ(format.foreground().color(), check.colour);
            else
                EXPECT_FALSE(format.hasProperty(QTextFormat::ForegroundBrush));
        }
    }
}

TEST(RtfReader, ParagraphAlignmentFollowsTheParagraphWords)
{
    QTextDocument document;
    // \pard drops the centring before "Left"; \qr comes after \par, so it applies to the third
    // paragraph alone.
    setRtfText(document, QStringLiteral("{\\rtf1\\qc Centred\\par\\pard Left\\par\\qr Right}"));
    QList<Qt::Alignment> alignments;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next())
        alignments.append(block.blockFormat().alignment() & Qt::AlignHorizontal_Mask);
    // The extra parentheses keep the commas inside the braces from splitting the macro's
    // arguments.
    EXPECT_EQ(alignments, (QList<Qt::Alignment> { Qt::AlignHCenter, Qt::AlignLeft, Qt::AlignRight }));
}

TEST(RtfReader, ReplacesWhatTheDocumentHeld)
{
    QTextDocument document;
    document.setPlainText(QStringLiteral("old text"));
    setRtfText(document, QStringLiteral("{\\rtf1 new}"));
    EXPECT_EQ(document.toPlainText(), QStringLiteral("new"));
}

TEST(RtfReader, RecognisesRtfOnlyByItsHeader)
{
    EXPECT_TRUE(isRtf(QStringLiteral("{\\rtf1 x}")));
    // Blanks and line ends before the header are allowed, but an opening group with another first
    // word is not enough.
    EXPECT_TRUE(isRtf(QStringLiteral("  \r\n{\\rtf1\\ansi x}")));
    EXPECT_FALSE(isRtf(QStringLiteral("{\\b x}")));
    EXPECT_FALSE(isRtf(QStringLiteral("rtf")));
    EXPECT_FALSE(isRtf(QString()));
}

TEST(RtfEscape, WrittenTextReadsBackUnchanged)
{
    const QString texts[] = {
        QStringLiteral("C:\\Data {draft} 100%"),
        QStringLiteral("50\u00B0F, caf\u00E9, \u201Cquoted\u201D \u2013 \u20AC5"),
        QStringLiteral("\u03A9 and \u4E2D beyond Windows-1252"),
        QStringLiteral("first line\r\nsecond\nthird\ttab"),
    };
    for (const QString& text : texts) {
        SCOPED_TRACE(text.toStdString());
        const QString escaped = RtfEscape(text);
        // Characters beyond ASCII must therefore leave as escapes, whether or not Windows-1252 has
        // them.
        for (QChar c : escaped)
            EXPECT_LT(c.unicode(), 0x80) << "RTF source must be 7-bit";
        // A CR LF pair is one line end and reads back as a single newline, so "first
        // line\r\nsecond" is expected with just "\n".
        QString expected = text;
        expected.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        // The space after \ansi keeps the text apart from the word: without it, the text starting
        // with "50" would be read as \ansi50.
        EXPECT_EQ(rtfToPlainText(QStringLiteral("{\\rtf1\\ansi ") + escaped + QLatin1Char('}')), expected);
    }
    // Pins the exact spelling, which the round trip cannot, since other escapes could read back
    // the same.
    EXPECT_EQ(RtfEscape(QStringLiteral("a\\b{c}")), QStringLiteral("a\\\\b\\{c\\}"));
}
