#pragma once
// What the band scope names: the stations on the air marked over the plot with their names,
// and the waterfall of the session's passes under it (one band of rows a pass, newest on top,
// colour by strength, the pass's UTC start every few passes).

#include "scope/scope_geometry.h"
#include "scope/scope_names.h"
#include "scope/scope_state.h"
#include "scope/sweep_history.h"

#include <QImage>
#include <QWidget>
#include <functional>
#include <optional>
#include <vector>

// Lies over the plot and lets everything through to it but a press on a mark.
class ScopeStationMarks : public QWidget {
    Q_OBJECT
public:
    static constexpr int kLabelRows = 3;
    static constexpr int kHitPixels = 3;

    explicit ScopeStationMarks(QWidget* plot);

    // The stations and the range they are placed in (start and sample step, in MHz).
    void Show(std::vector<ScopeStation> stations, double startMHz, double stepMHz);
    const std::vector<ScopeStation>& Stations() const { return stations_; }
    // The plot column of a station, or none outside the plot.
    std::optional<double> ColumnOf(double freqMHz) const;

    std::function<void(const ScopeStation&)> onPressed;

protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    std::vector<ScopeStation> stations_;
    double startMHz_ = 0, stepMHz_ = 0;
};

class ScopeWaterfall : public QWidget {
    Q_OBJECT
public:
    static constexpr int kRowHeight = 3;
    static constexpr int kHeight = 96;
    static constexpr int kStampEvery = 8;

    explicit ScopeWaterfall(QWidget* parent = nullptr);

    // The history again, drawn against this reading for the strongest colour: the newest pass
    // and those before it over the same range.
    void Draw(const SweepHistory& history, double smeterMax);
    const QImage& Image() const { return image_; }

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QImage image_;
};
