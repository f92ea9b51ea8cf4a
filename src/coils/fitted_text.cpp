#include "coils/fitted_text.h"

#include <algorithm>

namespace coils {

namespace {

// Sets the surface's font size for a measurement and puts the caller's back afterwards.
class SizeFor {
public:
    SizeFor(platform::PrintSurface& surface, double points)
        : mSurface(surface)
        , mSaved(surface.fontSize())
    {
        surface.setFontSize(points);
    }
    ~SizeFor() { mSurface.setFontSize(mSaved); }
    SizeFor(const SizeFor&) = delete;
    SizeFor& operator=(const SizeFor&) = delete;

private:
    platform::PrintSurface& mSurface;
    double mSaved;
};

bool IsBlank(QChar c)
{
    return c == QLatin1Char(' ') || c == QLatin1Char('\t');
}

// The lines of `text` within `width` at the surface's current size.
QStringList Wrap(const platform::PrintSurface& surface, const QString& text, double width)
{
    QStringList lines;
    const qsizetype length = text.size();
    qsizetype start = 0;
    while (start < length) {
        // The longest run from `start` that shows within the width; at least one character,
        // so that a block narrower than one letter still moves on. The visible width never
        // shrinks as characters are added, so doubling and then halving find it in a few
        // measurements of a line's length, even in a text of many thousand characters.
        const qsizetype remaining = length - start;
        auto shows = [&](qsizetype count) { return VisibleWidth(surface, text.mid(start, count)) <= width; };
        qsizetype fits = 1;
        qsizetype over = remaining + 1;
        for (qsizetype probe = 2; probe <= remaining; probe *= 2) {
            if (!shows(probe)) {
                over = probe;
                break;
            }
            fits = probe;
        }
        if (over > remaining && fits < remaining) {
            if (shows(remaining))
                fits = remaining;
            else
                over = remaining;
        }
        while (over - fits > 1) {
            const qsizetype mid = fits + (over - fits) / 2;
            if (shows(mid))
                fits = mid;
            else
                over = mid;
        }
        qsizetype end = start + fits;
        if (end < length && !IsBlank(text[end])) {
            // Within a word: break before it instead, where a word starts after a blank and the
            // line before it holds something to see.
            for (qsizetype wordStart = end; wordStart > start; --wordStart) {
                if (!IsBlank(text[wordStart - 1]) || IsBlank(text[wordStart]))
                    continue;
                bool visible = false;
                for (qsizetype i = start; i < wordStart && !visible; ++i)
                    visible = !IsBlank(text[i]);
                if (visible)
                    end = wordStart;
                break;
            }
            // Never between the two halves of one character.
            if (end < length && text[end].isLowSurrogate())
                end += end > start + 1 ? -1 : 1;
        }
        // The blanks of the break stay at the end of the line.
        while (end < length && IsBlank(text[end]))
            ++end;
        lines << text.mid(start, end - start);
        start = end;
    }
    if (lines.isEmpty())
        lines << text;
    return lines;
}

} // namespace

double VisibleWidth(const platform::PrintSurface& surface, const QString& line)
{
    qsizetype shown = line.size();
    while (shown > 0 && IsBlank(line[shown - 1]))
        --shown;
    return surface.textWidth(line.left(shown));
}

FittedText FitText(
    platform::PrintSurface& surface, const QString& text, double width, double largest, double smallest)
{
    FittedText fitted;
    fitted.size = largest;
    {
        SizeFor size(surface, largest);
        while (surface.fontSize() > smallest && VisibleWidth(surface, text) > width)
            surface.setFontSize(std::max(smallest, surface.fontSize() - 0.5));
        fitted.size = surface.fontSize();
        if (VisibleWidth(surface, text) <= width) {
            fitted.lines << text;
            return fitted;
        }
        fitted.lines = Wrap(surface, text, width);
    }
    return fitted;
}

} // namespace coils
