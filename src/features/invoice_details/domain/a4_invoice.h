// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "core/utils/app_locale.h"
#include "features/invoice_details/domain/entities/invoice_details_entity.h"

#include <QByteArray>
#include <QImage>
#include <QPageSize>
#include <QString>

#include <variant>

class QPainter;

namespace tolvi::A4Invoice {

// The full-page invoice of a backend invoice: one A4 page, portrait, laid out
// left to right with English header labels; the line table and the totals
// are labelled in the interface language, and amounts carry that language's
// currency name. All text is drawn in the bundled TrueType face
// (assets/fonts/Arial.ttf). The unit is one point.

inline constexpr double pageMargin = 25.0;
QPageSize pageSize(); // A4, 595.28 x 841.89 points

// Why a page cannot be made.
enum class Problem {
    MissingValues, // "SubTotal", "DicountAmount", "TotalTax", "TotalNet", the lines or a line's
                   // "Quantity", "ProductPrice" or "SubTotalProduct" are absent, or there is no line
    BadLogo        // "CompanyLogo" is not Base64 after its last comma, or not a picture
};

// An invoice checked and ready to draw: its logo decoded, its amounts there.
struct Page {
    InvoiceDetailsEntity details;
    QImage logo; // null: no logo block
    Language language = Language::English;
};

// Checks `details` and decodes its logo. `language` chooses the table and
// totals labels and the currency name.
std::variant<Page, Problem> prepare(const InvoiceDetailsEntity &details, Language language);

// Draws the page on `painter`, whose unit is one point and whose origin is
// the page's top-left corner. Content taller than the page is scaled down as
// a whole so that everything stays on the one page.
void paint(QPainter &painter, const Page &page);

// The PDF document of the page (one A4 page).
QByteArray pdf(const Page &page);

} // namespace tolvi::A4Invoice
