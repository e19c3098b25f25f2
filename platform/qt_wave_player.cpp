#include "platform/qt_wave_player.h"

#include <QFileInfo>
#include <QMediaDevices>
#include <QStorageInfo>
#include <algorithm>
#include <limits>

namespace {
// Used when the input names no preferred rate.
constexpr int kFallbackRate = 44100;
// Makes the device buffer a tenth of a second long: 17640 bytes at 176400 bytes a second.
constexpr int kInputBuffersPerSecond = 10;
// Room the disk must have before a recording starts: the header and two seconds of samples.
constexpr int kMinimumFreeSeconds = 2;
// The 32-bit sizes of the header end a wave file just short of 4 GB.
constexpr int64_t kMaxDataBytes = std::numeric_limits<uint32_t>::max() - kWaveHeaderBytes;

// The pointer is empty at once, while the object lives on until the event loop deletes it.
template <class T>
void DeleteLater(std::unique_ptr<T>& p) {
    // Never deleted inside one of its own signals.
    if (p) p.release()->deleteLater();
}

// Rounds down to whole milliseconds: at 176400 bytes a second, 88200 bytes are 500 ms. A format
// without a byte rate gives 0 instead of a division by zero.
int64_t BytesToMs(int64_t bytes, const WaveFormat& f) {
    return f.BytesPerSecond() > 0 ? bytes * 1000 / f.BytesPerSecond() : 0;
}

// The system's cause first and the file by its name alone: the window's few lines then show the
// cause whole ("No space left on device: the recording stopped in 9580_062200_201410.wav").
QString WriteFault(const QString& cause, const char* what, const QString& path) {
    return QStringLiteral("%1: %2 %3").arg(cause, QLatin1String(what), QFileInfo(path).fileName());
}

// Int16 is set whatever the format says, so callers must pass one that describes 16-bit samples.
QAudioFormat ToAudioFormat(const WaveFormat& f) {
    QAudioFormat format;
    format.setSampleRate(f.sampleRate);
    format.setChannelCount(f.channels);
    format.setSampleFormat(QAudioFormat::Int16);
    return format;
}
}  // namespace

QList<WaveInput> WaveInputs() {
    QList<WaveInput> out;
    for (const QAudioDevice& device : QMediaDevices::audioInputs()) out.append({device.id(), device.description()});
    return out;
}

// Hands the output the samples of a wave file, scaled to the program's levels as they go.
class QtWavePlayer::LevelledReader : public QIODevice {
public:
    LevelledReader(const QString& path, const WaveData& data) : file_(path), data_(data) {}
    // The device itself opens last, so it stays closed when the file cannot be opened or
    // positioned at its samples.
    bool OpenFile() { return file_.open(QIODevice::ReadOnly) && file_.seek(data_.offset) && open(ReadOnly); }
    void SetLevels(uint16_t left, uint16_t right) {
        left_ = left;
        right_ = right;
    }
    // Everything has been handed over, though the output may still be sounding its buffer; callers
    // look at the sink's state as well.
    bool Drained() const { return read_ >= data_.bytes; }
    bool isSequential() const override { return true; }
    qint64 bytesAvailable() const override { return (data_.bytes - read_) + QIODevice::bytesAvailable(); }

protected:
    qint64 readData(char* data, qint64 maxSize) override {
        const int frame = data_.format.BytesPerFrame();
        int64_t n = std::min<int64_t>(maxSize, data_.bytes - read_);
        // Only whole frames go out, or the channels would swap places: with 4-byte frames, a
        // request for 1023 bytes reads 1020.
        n -= n % frame;
        if (n <= 0) return 0;
        const qint64 got = file_.read(data, n);
        if (got <= 0) {
            read_ = data_.bytes;  // a file that shrank under us ends the play
            return 0;
        }
        const qint64 whole = got - got % frame;
        ScaleSamples(data, whole, data_.format.channels, left_, right_);
        read_ += whole;
        return whole;
    }
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    QFile file_;
    WaveData data_;
    int64_t read_ = 0;
    uint16_t left_ = 65535, right_ = 65535;
};

QtWavePlayer::QtWavePlayer(QObject* parent) : QObject(parent) {
    status_.setInterval(kStatusIntervalMs);
    connect(&status_, &QTimer::timeout, this, &QtWavePlayer::StatusTick);
    noSound_.setSingleShot(true);
    noSound_.setInterval(kNoSoundLimitMs);
    connect(&noSound_, &QTimer::timeout, this, [this] {
        if (waitingForSound_) FailRecording(QStringLiteral("The sound input gives no sound; nothing was recorded."));
    });
}

// A running recording gets its final header sizes and a closed file before the members are
// destroyed.
QtWavePlayer::~QtWavePlayer() { Stop(); }

// Words are matched exactly, letter case included. The error is cleared first, so a refusal does
// not outlast the next command.
bool QtWavePlayer::Command(const QString& word) {
    error_.clear();
    if (word == u"Open") return Open();
    if (word == u"Close") {
        Close();
        return true;
    }
    if (word == u"Play") return Play();
    if (word == u"Pause") return Pause();
    if (word == u"Stop") {
        // Stop reports success even if the final header write failed; that cause waits in
        // saveError_ for Save.
        Stop();
        return true;
    }
    if (word == u"Record") return Record();
    if (word == u"Save") return Save();
    return Fail(QStringLiteral("Unknown command %1").arg(word));
}

int QtWavePlayer::Mode() const {
    switch (state_) {
    case State::Closed: return WaveMode::NotOpen;
    case State::Ready: return WaveMode::Stopped;
    case State::Playing: return WaveMode::Playing;
    case State::Recording: return WaveMode::Recording;
    case State::PausedPlay:
    case State::PausedRecord: return WaveMode::Paused;
    }
    return WaveMode::NotOpen;
}

// A recording's length grows with the bytes taken in; otherwise the figures come from the header
// that Open or Play last read.
int64_t QtWavePlayer::Length() const {
    if (state_ == State::Recording || state_ == State::PausedRecord) return BytesToMs(recorded_, outFormat_);
    return BytesToMs(playBytes_, playFormat_);
}

// A play's position is capped at the length, so a display cannot run past the end. A recording is
// by nature at its end.
int64_t QtWavePlayer::Position() const {
    if ((state_ == State::Playing || state_ == State::PausedPlay) && sink_)
        return std::min<int64_t>(sink_->processedUSecs() / 1000, Length());
    if (state_ == State::Recording || state_ == State::PausedRecord) return Length();
    return 0;
}

// The levels are kept for the next Play and also reach a running one, where samples already handed
// to the output keep the old levels.
void QtWavePlayer::SetLevels(uint16_t left, uint16_t right) {
    left_ = left;
    right_ = right;
    if (reader_) reader_->SetLevels(left, right);
}

// Returns false so that a command can store its cause and give up in one statement.
bool QtWavePlayer::Fail(const QString& cause) {
    error_ = cause;
    return false;
}

bool QtWavePlayer::Open() {
    // Opening again first stops what is running, so a recording is finished in its own file even
    // if the name has changed since.
    if (state_ != State::Closed) Close();
    playBytes_ = 0;
    playFormat_ = {};
    // A name that does not exist yet is opened for a recording; an existing one is read for
    // playing, and one that is no wave file can still be recorded over.
    QFile file(fileName_);
    if (file.open(QIODevice::ReadOnly))
        if (const auto data = ReadWaveHeader(file)) {
            playBytes_ = data->bytes;
            playFormat_ = data->format;
        }
    state_ = State::Ready;
    // The status timer runs from here until Close, apart from the wait for a recording's first
    // samples.
    status_.start();
    return true;
}

void QtWavePlayer::Close() {
    Stop();
    state_ = State::Closed;
    status_.stop();
}

// Either returns a device or fills in the cause, never both; InputProblem relies on this, as its
// empty text means that an input was found. The pointer must not be null.
std::optional<QAudioDevice> QtWavePlayer::FindInput(QString* why) const {
    if (inputId_.isEmpty()) {
        const QAudioDevice device = QMediaDevices::defaultAudioInput();
        if (!device.isNull()) return device;
        *why = QStringLiteral("No sound input device is available.");
        return std::nullopt;
    }
    // A chosen input that is missing is reported and not replaced by the default, so nothing is
    // recorded from the wrong source unnoticed.
    for (const QAudioDevice& device : QMediaDevices::audioInputs())
        if (device.id() == inputId_) return device;
    *why = QStringLiteral("The sound input \"%1\" is not present.").arg(QString::fromUtf8(inputId_));
    return std::nullopt;
}

QString QtWavePlayer::InputProblem() const {
    QString why;
    FindInput(&why);
    return why;
}

std::optional<QAudioDevice> QtWavePlayer::InputDevice() {
    QString why;
    auto device = FindInput(&why);
    if (!device) Fail(why);
    return device;
}

bool QtWavePlayer::Record() {
    if (state_ == State::PausedRecord) {
        source_->resume();
        state_ = State::Recording;
        return true;
    }
    if (state_ != State::Ready) return Fail(QStringLiteral("The recorder is not open or is busy."));
    const auto device = InputDevice();
    if (!device) return false;

    const QAudioFormat preferred = device->preferredFormat();
    const int rate = preferred.sampleRate();
    outFormat_ = WaveFormat{rate > 0 && rate <= kMaxWaveRate ? rate : kFallbackRate,
                            std::clamp(preferred.channelCount(), 1, 2), 16};
    const QAudioFormat format = ToAudioFormat(outFormat_);
    if (!device->isFormatSupported(format))
        return Fail(QStringLiteral("The sound input \"%1\" cannot record 16-bit samples.").arg(device->description()));

    const QStorageInfo disk(QFileInfo(fileName_).absolutePath());
    if (disk.isValid() && disk.bytesAvailable() < kWaveHeaderBytes + kMinimumFreeSeconds * outFormat_.BytesPerSecond())
        return Fail(QStringLiteral("No room on the disk for %1.").arg(fileName_));

    if (!out_.Open(fileName_, outFormat_)) return Fail(WriteFault(out_.Error(), "cannot write", fileName_));

    source_ = std::make_unique<QAudioSource>(*device, format);
    // A short buffer: what stands in the device's buffer when the recording stops is lost, and
    // a long one would also make the file lag behind the clock.
    source_->setBufferSize(outFormat_.BytesPerSecond() / kInputBuffersPerSecond);
    input_ = source_->start();
    if (!input_ || source_->error() != QAudio::NoError) {
        DeleteLater(source_);
        input_ = nullptr;
        out_.Remove();
        return Fail(QStringLiteral("The sound input \"%1\" could not be opened (in use or no permission).")
                        .arg(device->description()));
    }
    connect(input_, &QIODevice::readyRead, this, &QtWavePlayer::TakeInput);
    connect(source_.get(), &QAudioSource::stateChanged, this, [this](QAudio::State s) {
        if (s == QAudio::StoppedState && source_ && source_->error() != QAudio::NoError)
            FailRecording(QStringLiteral("The sound input stopped while recording %1.").arg(fileName_));
    });
    recorded_ = 0;
    saveError_.clear();
    state_ = State::Recording;
    // A stream takes a moment (up to seconds) to deliver its first samples; the status updates
    // that time a recording start with them, so a timed recording holds the seconds it was asked for.
    status_.stop();
    waitingForSound_ = true;
    noSound_.start();
    return true;
}

void QtWavePlayer::TakeInput() {
    if (!input_ || !out_.IsOpen()) return;
    QByteArray data = input_->readAll();
    if (data.isEmpty()) return;
    if (waitingForSound_) {
        waitingForSound_ = false;
        noSound_.stop();
        status_.start();
    }
    const int64_t room = kMaxDataBytes - recorded_;
    const bool full = data.size() >= room;
    if (full) data.truncate(room - room % outFormat_.BytesPerFrame());
    const bool written = out_.Write(data);
    recorded_ = out_.DataBytes();
    if (!written) {
        FailRecording(WriteFault(out_.Error(), "the recording stopped in", fileName_));
        return;
    }
    if (full) FailRecording(QStringLiteral("The wave file %1 is full (4 GB).").arg(fileName_));
}

void QtWavePlayer::StopRecording() {
    waitingForSound_ = false;
    noSound_.stop();
    if (source_) {
        TakeInput();
        if (input_) disconnect(input_, nullptr, this, nullptr);
        disconnect(source_.get(), nullptr, this, nullptr);
        source_->stop();
        DeleteLater(source_);
        input_ = nullptr;
    }
    if (out_.IsOpen() && !out_.Close()) saveError_ = WriteFault(out_.Error(), "cannot finish", fileName_);
}

// Ends a recording for a cause that arises outside the Record command. The state is already Ready
// when Failed is called, so the callback finds the recorder stopped. Samples counted before the
// failure stay in the file.
void QtWavePlayer::FailRecording(const QString& cause) {
    StopRecording();
    state_ = State::Ready;
    error_ = cause;
    if (Failed) Failed(cause);
}

bool QtWavePlayer::Play() {
    if (state_ == State::PausedPlay) {
        sink_->resume();
        state_ = State::Playing;
        return true;
    }
    if (state_ != State::Ready) return Fail(QStringLiteral("The player is not open or is busy."));
    QFile file(fileName_);
    if (!file.open(QIODevice::ReadOnly))
        return Fail(QStringLiteral("Cannot read %1: %2").arg(fileName_, file.errorString()));
    // The header is read anew, as the file may have been recorded over since Open.
    const auto data = ReadWaveHeader(file);
    if (!data) return Fail(QStringLiteral("%1 is not a 16-bit PCM wave file.").arg(fileName_));
    const QAudioDevice device = QMediaDevices::defaultAudioOutput();
    if (device.isNull()) return Fail(QStringLiteral("No sound output device is available."));

    playFormat_ = data->format;
    playBytes_ = data->bytes;
    reader_ = std::make_unique<LevelledReader>(fileName_, *data);
    reader_->SetLevels(left_, right_);
    if (!reader_->OpenFile()) {
        reader_.reset();
        return Fail(QStringLiteral("Cannot read %1.").arg(fileName_));
    }
    sink_ = std::make_unique<QAudioSink>(device, ToAudioFormat(playFormat_));
    // An output also goes idle when it runs dry with samples still to come; such a gap must not
    // end the play.
    connect(sink_.get(), &QAudioSink::stateChanged, this, [this](QAudio::State s) {
        // Idle with the whole file handed over is the end of the play.
        if (s == QAudio::IdleState && reader_ && reader_->Drained()) {
            StopPlaying();
            state_ = State::Ready;
        }
    });
    sink_->start(reader_.get());
    if (sink_->error() != QAudio::NoError) {
        StopPlaying();
        return Fail(QStringLiteral("The sound output could not be opened."));
    }
    state_ = State::Playing;
    // Starting again resets the interval, so the first update comes a full second after the play
    // begins.
    status_.start();
    return true;
}

// The output stops before the reader closes, because it pulls its samples from there. As with
// StopRecording, the caller sets state_.
void QtWavePlayer::StopPlaying() {
    if (sink_) {
        disconnect(sink_.get(), nullptr, this, nullptr);
        sink_->stop();
        DeleteLater(sink_);
    }
    if (reader_) {
        reader_->close();
        // The output may still hold a pointer until its deferred deletion: let the reader go after it.
        reader_.release()->deleteLater();
    }
}

bool QtWavePlayer::Pause() {
    if (state_ == State::Playing) {
        sink_->suspend();
        state_ = State::PausedPlay;
        return true;
    }
    if (state_ == State::Recording) {
        TakeInput();
        // Taking in the last samples can itself end the recording, on a write error or a full
        // file. The source is then gone and must not be suspended; the cause is already in error_.
        if (state_ != State::Recording) return false;
        source_->suspend();
        state_ = State::PausedRecord;
        return true;
    }
    return Fail(QStringLiteral("Nothing is playing or recording."));
}

// Does nothing to an idle or closed player, so the destructor and Close can call it without
// checks.
void QtWavePlayer::Stop() {
    if (state_ == State::Recording || state_ == State::PausedRecord) StopRecording();
    if (state_ == State::Playing || state_ == State::PausedPlay) StopPlaying();
    if (state_ != State::Closed) state_ = State::Ready;
}

bool QtWavePlayer::Save() {
    // The samples are on disk as they come and the header is whole after every stop, so a
    // recording needs no second copy; saving during a recording ends it first.
    if (state_ == State::Recording || state_ == State::PausedRecord) Stop();
    // The cause is handed over once: this Save reports the failed stop, and a further one
    // succeeds.
    error_ = saveError_;
    saveError_.clear();
    return error_.isEmpty();
}

void QtWavePlayer::StatusTick() {
    if (state_ == State::Recording || state_ == State::PausedRecord) {
        TakeInput();
        if (out_.IsOpen() && !out_.Patch()) FailRecording(WriteFault(out_.Error(), "cannot finish", fileName_));
    }
    if (state_ == State::Playing && reader_ && reader_->Drained() && sink_ && sink_->state() != QAudio::ActiveState) {
        StopPlaying();
        state_ = State::Ready;
    }
    if (StatusUpdate) StatusUpdate();
}
