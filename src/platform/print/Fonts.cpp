#include "platform/print/Fonts.h"

#include <QFontDatabase>
#include <QImage>
#include <QMutex>
#include <QMutexLocker>
#include <map>
#include <tuple>
#include <unordered_map>
#include <unordered_set>

namespace pelorin {
namespace {

struct Substitute {
    const char* Family;
    const char* Replacement;
    double Scale;
};

// The faces our forms name, and the look-alikes of fonts-thai-tlwg at the scale fontconfig gives them. Eucrosia
// and the decorative DSN AnoThai have no look-alike there: the nearest faces take the size of their class.
const Substitute Substitutes[] = {
    {"AngsanaUPC", "Kinnari", 0.67},     {"Angsana New", "Kinnari", 0.67},  {"EucrosiaUPC", "Norasi", 0.67},
    {"TH SarabunPSK", "Laksaman", 0.66}, {"THSarabun", "Laksaman", 0.66},   {"TH Sarabun New", "Laksaman", 0.66},
    {"BrowalliaUPC", "Garuda", 0.68},    {"Browallia New", "Garuda", 0.68}, {"CordiaUPC", "Umpush", 0.65},
    {"Cordia New", "Umpush", 0.65},      {"DSN AnoThai", "Sawasdee", 0.7},  {"Tahoma", "Loma", 1},
};

} // namespace

FontRef::FontRef(const pelorin::Font& font)
{
    struct Hash {
        std::size_t operator()(const pelorin::Font& font) const
        {
            return qHashMulti(0, font.Family, font.Points, font.Bold, font.Italic, font.Underline, font.Color.rgba(),
                              font.Stretch);
        }
    };
    // Nodes keep their places as the set grows, so the references handed out stay good.
    static QMutex mutex;
    static std::unordered_set<pelorin::Font, Hash> kept;
    const QMutexLocker lock(&mutex);
    Font_ = &*kept.insert(font).first;
}

FontChoice ChooseFont(const QString& family)
{
    static QMutex mutex;
    static std::unordered_map<QString, FontChoice> chosen;
    const QMutexLocker lock(&mutex);
    if (const auto found = chosen.find(family); found != chosen.end())
        return found->second;

    FontChoice choice{family, 1};
    if (!QFontDatabase::hasFamily(family)) {
        for (const Substitute& row : Substitutes) {
            if (family.compare(row.Family, Qt::CaseInsensitive) == 0 && QFontDatabase::hasFamily(row.Replacement)) {
                choice = {row.Replacement, row.Scale};
                break;
            }
        }
    }
    return chosen.emplace(family, choice).first->second;
}

QFont LayoutFont(const Font& font)
{
    // Made once a face, size and style: a copy shares the faces that the font has found for the scripts it met,
    // which a font made new would look up again for every text laid out.
    static QMutex mutex;
    static std::map<std::tuple<QString, double, bool, bool, bool, int>, QFont> made;
    const std::tuple key(font.Family, font.Points, font.Bold, font.Italic, font.Underline, font.Stretch);
    const QMutexLocker lock(&mutex);
    if (const auto found = made.find(key); found != made.end())
        return found->second;
    const FontChoice choice = ChooseFont(font.Family);
    QFont result(choice.Family);
    result.setPixelSize(qMax(1, qRound(font.Points * choice.Scale * LayoutDpi / 72)));
    result.setBold(font.Bold);
    result.setItalic(font.Italic);
    result.setUnderline(font.Underline);
    if (font.Stretch != 100)
        result.setStretch(font.Stretch);
    // Hinting would fit the shapes to the grid of the device that measures them, not of the one that prints.
    result.setHintingPreference(QFont::PreferNoHinting);
    made.emplace(key, result);
    return result;
}

QPaintDevice* LayoutDevice()
{
    static QImage device = [] {
        QImage image(1, 1, QImage::Format_ARGB32);
        image.setDotsPerMeterX(qRound(LayoutDpi / 0.0254));
        image.setDotsPerMeterY(qRound(LayoutDpi / 0.0254));
        return image;
    }();
    return &device;
}

} // namespace pelorin
