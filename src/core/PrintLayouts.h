#pragma once

#include "platform/data/Record.h"

#include <QPoint>
#include <QPointF>
#include <QRect>
#include <QSize>
#include <functional>
#include <vector>

namespace pelorin {

class Connection;
class StoredLayout;

/// One item that a form on the school's printed stock places at a stored position: its label on the designer's
/// mock page and where a new database puts it.
struct LayoutItem {
    QString Name;
    QString Caption;
    QSize Size;
    QPoint Standard;
};

/// A part of the printed page, shown on the designer's mock page as a panel of its own. The designer shows an item
/// at its stored position plus Shift, in report pixels (1/96 inch), so that the panel is the page at true scale.
struct LayoutSection {
    QString Panel;
    /// The red caption at the panel's top left; empty for none.
    QString Caption;
    /// The panel on the mock page.
    QRect Area;
    QPoint Shift;
    std::vector<LayoutItem> Items;
};

/// A setting of a layout that is not a position (margins, heights, the form), with the value of a new database.
struct LayoutSetting {
    QString Field;
    QString Caption;
    int Standard;
};

/// The layouts of one form on printed stock, kept as rows of their own table: what the designer shows and what the
/// report reads. The column of an item's left is its name and "L", of its top its name and "T".
struct PrintLayout {
    int ModuleCode;
    QString Table;
    QString Key;
    QString NameField;
    /// The caption of the list of layouts.
    QString ListCaption;
    /// The name a copied layout starts with.
    QString NewName;
    QString FrameName;
    QString PickDialog;
    /// The size of the mock page that holds the section panels.
    QSize Page;
    std::vector<LayoutSection> Sections;
    std::vector<LayoutSetting> Settings;
    /// Where an item at `place` (report pixels on its band, as stored) prints, in millimetres from the paper's top
    /// left corner: the page's margins, and the bands above its own, added.
    std::function<QPointF(const StoredLayout& stored, const QString& item, QPoint place)> OnPaper = {};

    const LayoutItem& Item(const QString& name) const;
    const LayoutSetting& Setting(const QString& field) const;
    /// Every item, section by section.
    std::vector<const LayoutItem*> Items() const;
};

/// Report pixels, 1/96 inch, in millimetres.
QPointF Millimetres(QPoint pixels);

/// The certificate of graduation (eleven items on one detail band).
const PrintLayout& CertificateLayout();
/// The certificate's margins on its stock, left and top, in millimetres: its places count from them.
constexpr double CertificateMargin = 10;
/// Where the back's heading began on the old designer's long page: the tops of that heading's items count from it.
constexpr int BackHeadingTop = 648;

/// The list of graduates on the two-sided large stock: the front's heading, the back's heading, the row and the
/// front's foot.
const PrintLayout& GraduateListLayout();

/// A layout row as the report prints it: an empty value, or no row at all, takes the new database's value, so that
/// a layout saved before a column existed, or one whose row was deleted, still prints a whole page.
class StoredLayout {
public:
    StoredLayout(const PrintLayout& layout, Record row);
    /// The row of the table with that key; an empty row when there is none.
    static StoredLayout Read(const PrintLayout& layout, Connection& db, int id);

    /// An item's stored position, in report pixels.
    QPoint Place(const QString& item) const;
    int Setting(const QString& field) const;
    bool Found() const { return !Row_.IsBlank(); }

private:
    const PrintLayout& Layout_;
    Record Row_;
};

} // namespace pelorin
