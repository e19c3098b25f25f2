#pragma once
// Buttons.Dat and Schedule.Dat written soon after their content changes, so that a crash or a
// power cut between changes and the orderly end loses no memory and no entry. A write that
// fails is told to the operator, naming the file.

#include "core/debounced_save.h"
#include "ui/services.h"

#include <QObject>
#include <QString>

// The operator's text for a data file that could not be written.
QString DataFileNotWrittenText(const QString& fileName, const QString& folder);

class DataFileSaves : public QObject {
    Q_OBJECT
public:
    explicit DataFileSaves(const Services& services);

    // A memory button was stored or cleared.
    void ButtonsChanged() { buttons_.Changed(); }
    // The table changed other than through Accept or Delete (which write at once): an entry fired.
    void ScheduleChanged() { schedule_.Changed(); }

    DebouncedSave& Buttons() { return buttons_; }
    DebouncedSave& Schedule() { return schedule_; }

private:
    void Failed(const QString& error);

    Services services_;
    DebouncedSave buttons_;
    DebouncedSave schedule_;
};
