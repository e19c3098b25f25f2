#pragma once
// A wave player without sound, for the wave window's rules and the window itself.

#include "platform/wave_player.h"

#include <QStringList>

// Keeps every command word and moves its mode the way the sound card's player does.
class ScriptedPlayer : public WavePlayer {
public:
    void SetFileName(const QString& path) override { file = path; }
    QString FileName() const override { return file; }
    bool Command(const QString& word) override {
        commands << word;
        if (word == u"Open")
            mode = WaveMode::Stopped;
        else if (word == u"Close")
            mode = WaveMode::NotOpen;
        else if (word == u"Stop" || word == u"Save") {
            mode = mode == WaveMode::NotOpen ? mode : WaveMode::Stopped;
            if (word == u"Save" && !saveError.isEmpty()) {
                error = saveError;
                return false;
            }
        } else if (word == u"Pause")
            mode = WaveMode::Paused;
        else if (word == u"Play")
            mode = WaveMode::Playing;
        else if (word == u"Record") {
            if (!recordError.isEmpty()) {
                error = recordError;
                return false;
            }
            mode = WaveMode::Recording;
        }
        return true;
    }
    QString LastError() const override { return error; }
    int Mode() const override { return mode; }
    int64_t Length() const override { return length; }
    int64_t Position() const override { return position; }
    void SetLevels(uint16_t l, uint16_t r) override {
        left = l;
        right = r;
    }
    QString InputProblem() const override { return inputProblem; }
    void Tick() { StatusUpdate(); }

    QStringList commands;
    QString file;
    QString inputProblem;  // no input to record from, for this reason
    QString recordError;   // Record fails with it
    QString saveError;     // Save fails with it
    QString error;
    int mode = WaveMode::NotOpen;
    int64_t length = 0, position = 0;
    uint16_t left = 0, right = 0;
};
