#pragma once
// A frequency typed on the page, in the panel's notation: a number in kHz ("9580",
// "9580.5"), or one ended by its unit as on the panel's keyboard ("9580k", "9.58M", "7100 kHz").
// The range is the panel's as well, and a refusal says it in the unit the entry was typed in.

#include "settings/settings_fields.h"

#include <QString>
#include <optional>

struct WebEntry {
    std::optional<double> mhz;  // what to tune, when the entry is a frequency in range
    QString refusal;            // why not, for the listener, otherwise
};

WebEntry ReadWebEntry(const QString& text, const SettingsFields& cfg);
