#pragma once
// The receiver's sound as a picture: the spectrum of the newest frame above, a waterfall of the
// frames below (newest at the top, time running down), both from 0 Hz at the left to the top
// frequency at the right, with the filter's edges, the middle the passband shift has moved it
// to and, in CW, the beat pitch marked. The waterfall is an image the widget keeps: a frame
// costs one row of it, and a paint draws the picture in two pieces from the newest row.

#include <QColor>
#include <QImage>
#include <QWidget>
#include <functional>
#include <optional>
#include <vector>

// Column x of a picture `width` wide shows audio frequency x / width * topHz, and back.
double AudioHzAtX(double x, int width, double topHz);
double XOfAudioHz(double hz, int width, double topHz);
// The colour of a level: black at the floor, through blue, cyan, yellow to red at 0 dB. The
// contrast (1 to 10) sets how many dB below full scale the floor lies: 120 dB at 1, 30 at 10.
double FloorDbFor(int contrast);
QRgb WaterfallColour(float db, int contrast);

class AudioWaterfall : public QWidget {
    Q_OBJECT
public:
    static constexpr int kSpectrumHeight = 90;
    static constexpr int kScaleHeight = 14;
    static constexpr int kWaterfallRows = 160;
    static constexpr int kWidth = 512;

    struct Marks {
        double lowHz = 0, highHz = 0, centreHz = 0;
        std::optional<double> beatHz;
    };

    explicit AudioWaterfall(QWidget* parent = nullptr);

    void SetTopHz(double hz) { topHz_ = hz; }
    double TopHz() const { return topHz_; }
    void SetContrast(int contrast);
    int Contrast() const { return contrast_; }
    void SetMarks(const Marks& marks);
    const Marks& CurrentMarks() const { return marks_; }
    // A text over the picture instead of the sound (no input); empty: the sound again.
    void SetNotice(const QString& text);
    const QString& Notice() const { return notice_; }

    // A frame of levels in dB, bin k at k * binHz.
    void AddFrame(const std::vector<float>& db, double binHz);
    int Frames() const { return frames_; }
    // The waterfall as it shows, newest row on top.
    QImage WaterfallImage() const;
    // The level each column of the newest frame shows.
    const std::vector<float>& Columns() const { return columns_; }

    // A click on the picture, at the audio frequency under the pointer.
    std::function<void(double audioHz)> onClicked;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    void DrawMarks(QPainter& p, int top, int height) const;

    double topHz_ = 6000;
    int contrast_ = 5;
    Marks marks_;
    QString notice_;
    QImage rows_;  // a ring of rows; newest_ is the latest
    int newest_ = 0;
    int frames_ = 0;
    std::vector<float> columns_;
};
