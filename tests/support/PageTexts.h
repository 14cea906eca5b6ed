#pragma once

#include "platform/print/Page.h"

#include <QStringList>
#include <algorithm>
#include <cmath>

namespace pelorin {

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

/// The first text of a page that reads `text`; null when none does.
inline const TextMark* FindText(const Page& page, const QString& text)
{
    for (const TextMark* mark : page.Texts())
        if (mark->Text == text)
            return mark;
    return nullptr;
}

} // namespace pelorin
