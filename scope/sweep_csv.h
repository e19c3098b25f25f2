#pragma once
// "Save Sweep...": the last sweep's 500 samples as comma-separated text, one line per sample
// with its frequency in Hz and the reading as received, so that a band survey can be kept.

#include "scope/scope_state.h"

#include <QByteArray>
#include <QString>

QByteArray SweepCsv(const ScopeState& s);
// Writes the file whole. On failure the old file stays and error names the file.
bool SaveSweepCsv(const QString& path, const ScopeState& s, QString* error = nullptr);
