#pragma once
// The program's own folder: the per-user data folder that holds Buttons.Dat, Schedule.Dat,
// Bands.txt, the frequency files and the recordings.

#include <QString>

// RX-320_Velmor/Corlan under the user's data folder (XDG_DATA_HOME on Linux), created when
// missing. Empty when it cannot be created.
QString ProgramDataFolder();

// Puts the default band table into the folder when it holds no "Bands.txt"; an operator's own
// table is never replaced. False when a copy was needed and failed.
bool InstallDefaultBandFile(const QString& folder,
                            const QString& defaultBandFile = QStringLiteral(":/corlan/Bands.txt"));

// Both of the above: the program folder the data files are kept in.
QString PrepareProgramFolder(const QString& defaultBandFile = QStringLiteral(":/corlan/Bands.txt"));
