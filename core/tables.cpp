/*
 * Looks values up in the receiver's fixed tables by linear search and builds the selection lists'
 * rows from the same tables. An unknown value yields a fallback, not an error.
 */
#include "core/tables.h"

int16_t FilterNumberForWidth(int16_t width) {
    for (int i = 0; i < Tables::kFilterCount; ++i)
        if (Tables::FilterWidths[i] == width) return static_cast<int16_t>(i);
    // Also the number of the 6000 filter, so a caller cannot tell an unknown width from that one.
    return 0;
}

QString StepLabelFor(int32_t stepHz) {
    for (size_t i = 0; i < Tables::StepValues.size(); ++i)
        if (Tables::StepValues[i] == stepHz) return QString::fromLatin1(Tables::StepLabels[i]);
    return QStringLiteral("XXXX");
}

int16_t StepIndexFor(int32_t stepHz) {
    for (size_t i = 0; i < Tables::StepValues.size(); ++i)
        if (Tables::StepValues[i] == stepHz) return static_cast<int16_t>(i);
    // Index 0 is also the 1 Hz step.
    return 0;
}

int16_t FilterWidthOf(int filterNumber) {
    if (filterNumber < 0 || filterNumber >= Tables::kFilterCount) filterNumber = 0;
    return Tables::FilterWidths[filterNumber];
}

std::array<ListRow, 34> FilterListRows() {
    std::array<ListRow, 34> rows;
    rows[0] = {QStringLiteral("8000"), 33};
    // Filter 4 (4800) lands in row 5; FilterRowFor must keep the same shift by one.
    for (int i = 0; i <= 32; ++i) rows[i + 1] = {QString::number(Tables::FilterWidths[i]), i};
    return rows;
}

int FilterRowFor(int filterNumber) { return filterNumber == 33 ? 0 : filterNumber + 1; }

std::array<ListRow, 17> StepListRows() {
    std::array<ListRow, 17> rows;
    for (size_t i = 0; i < rows.size(); ++i)
        rows[i] = {QString::fromLatin1(Tables::StepLabels[i]), Tables::StepValues[i]};
    return rows;
}
