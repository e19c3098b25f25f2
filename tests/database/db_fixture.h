/*
 * Builds entries and lists for the database tests, and reads and writes raw bytes so that a test
 * can check a file without the code it is testing.
 */
#pragma once
#include "database/mem_array.h"

#include <QByteArray>
#include <QFile>
#include <QString>
#include <initializer_list>

inline MemEntry Station(const QString& name, double mhz, const QString& start = "0000", const QString& end = "2400") {
    MemEntry e;
    e.Name = name;
    e.Frequency = mhz;
    e.Mode = "AM";
    e.Filter = 6000;
    e.AGC = 2;
    e.Step = 5000;
    e.Start = start;
    e.End = end;
    return e;
}

inline FrequencyList ListOf(std::initializer_list<MemEntry> entries) {
    FrequencyList list;
    /* A new list already holds an unused element 0, so the first entry given here becomes number
       1. */
    for (const auto& e : entries) list.MemArray.push_back(e);
    return list;
}

inline QByteArray ReadBytes(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<unreadable>");
}

inline bool WriteBytes(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}
