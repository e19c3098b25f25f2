#pragma once
// The operator's band table, read from the band file at start-up.

#include <QString>
#include <vector>

struct BandRecord {
    QString Name;
    QString Desc;
    double Low = 0;
    double High = 0;
};

struct BandTable {
    std::vector<BandRecord> Bands = std::vector<BandRecord>(1);  // record 0 is the empty one
    int BandCount = 0;
};

// Fills the table from the folder's "Bands.txt": one band per line, four fields (name,
// description, low and high edge in MHz). A line that is no band (a field missing, text for an
// edge, edges reversed) is left out; a missing file leaves no band at all. The result says
// whether the file was read.
bool ReadBandFile(const QString& folder, BandTable& table);

// The number of bands that can be shown: BandCount, never more than the table holds.
int UsableBandCount(const BandTable& table);

// A band as the main window's band label names it: its name and its kind (the description's
// first word), "SWBC" shown as "BC"; the kind "BCB", or a description without a blank, shows
// the name alone ("40m Ham", "31m BC").
QString BandLabelOf(const BandRecord& band);
// The band label for a frequency: "" when no band holds it. The first band with
// Low <= f <= High wins.
QString BandLabelFor(const BandTable& table, double freqMHz);
