#pragma once

#include "platform/print/Page.h"

#include <QRegularExpression>
#include <QStringList>
#include <algorithm>
#include <cmath>

namespace pelorin {

/// Every text of a page in the order it was drawn, empty ones too.
inline std::vector<QString> DrawnTexts(const Page& page)
{
    std::vector<QString> texts;
    for (const TextMark* text : page.Texts())
        texts.push_back(text->Text);
    return texts;
}

/// The texts of each page, from the top, left to right within a line; empty texts left out.
inline std::vector<QStringList> PageTexts(const Pages& pages)
{
    std::vector<QStringList> out;
    for (const Page& page : pages) {
        std::vector<const TextMark*> texts = page.Texts();
        std::ranges::stable_sort(texts, [](auto* a, auto* b) {
            return std::pair(std::lround(a->Box.top()), a->Box.left()) <
                   std::pair(std::lround(b->Box.top()), b->Box.left());
        });
        QStringList line;
        for (const TextMark* text : texts)
            if (!text->Text.isEmpty())
                line << text->Text;
        out.push_back(line);
    }
    return out;
}

/// The texts of a page by their lines, from the top, each left to right: texts whose tops lie within half a
/// millimetre of each other make one line.
inline std::vector<QStringList> PageLines(const Page& page)
{
    std::vector<const TextMark*> texts = page.Texts();
    std::erase_if(texts, [](auto* text) { return text->Text.isEmpty(); });
    std::ranges::stable_sort(texts, [](auto* a, auto* b) { return a->Box.top() < b->Box.top(); });
    std::vector<std::vector<const TextMark*>> lines;
    for (const TextMark* text : texts) {
        if (lines.empty() || text->Box.top() - lines.back().front()->Box.top() > 0.5)
            lines.emplace_back();
        lines.back().push_back(text);
    }
    std::vector<QStringList> out;
    for (auto& line : lines) {
        std::ranges::stable_sort(line, [](auto* a, auto* b) { return a->Box.left() < b->Box.left(); });
        QStringList texts;
        for (const TextMark* text : line)
            texts << text->Text;
        out.push_back(texts);
    }
    return out;
}

/// The first text of a page that reads `text`; null when none does.
inline const TextMark* FindText(const Page& page, const QString& text)
{
    for (const TextMark* mark : page.Texts())
        if (mark->Text == text)
            return mark;
    return nullptr;
}

/// The first text that reads as a GPA ("3.25") right of `code` on its line of a list of students: the student's
/// GPA, or on a line that also prints each learning area's, the GPA of all; empty where no line holds the code.
inline QString ListedGpa(const Pages& pages, const QString& code)
{
    static const QRegularExpression gpa("^[0-4]\\.[0-9][0-9]$");
    for (const Page& page : pages)
        for (const TextMark* mark : page.Texts()) {
            if (mark->Text != code)
                continue;
            const TextMark* first = nullptr;
            for (const TextMark* other : page.Texts())
                if (std::abs(other->Box.top() - mark->Box.top()) < 0.5 && other->Box.left() > mark->Box.left() &&
                    gpa.match(other->Text).hasMatch() && (!first || other->Box.left() < first->Box.left()))
                    first = other;
            if (first)
                return first->Text;
        }
    return {};
}

} // namespace pelorin
