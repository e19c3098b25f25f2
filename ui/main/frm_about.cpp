/*
 * Builds a centred dialog in the constructor and leaves one label, the firmware line, open to
 * change. The text given at construction and later text both go through SetFirmwareText, so a late
 * reply replaces what the label shows.
 */
#include "ui/main/frm_about.h"

#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

#ifndef CORLAN_VERSION
// Used when the build defines no version. It must be a string literal, as it is joined to "Version
// " at compile time.
#define CORLAN_VERSION "1.0"
#endif

FrmAbout::FrmAbout(const QString& firmwareText, std::function<void()> requestFirmware, QWidget* parent)
    : QDialog(parent) {
    setWindowTitle(QStringLiteral("About Corlan"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    auto* layout = new QVBoxLayout(this);
    auto* name = new QLabel(QStringLiteral("Corlan"), this);
    QFont big = name->font();
    big.setPointSizeF(big.pointSizeF() * 1.6);
    big.setBold(true);
    name->setFont(big);
    name->setAlignment(Qt::AlignCenter);
    layout->addWidget(name);
    const QStringList lines = {
        QStringLiteral("Front panel for the RX-320 shortwave receiver"),
        QStringLiteral("Version " CORLAN_VERSION),
        QStringLiteral("Written by the Corlan developers"),
        QStringLiteral("Help: \"Help\" -> \"Contents\". Report problems at https://corlan.org/issues"),
        QStringLiteral("Free software under the GNU GPL, version 3 or later: use it, share it, change it."),
    };
    for (const QString& line : lines) {
        auto* label = new QLabel(line, this);
        label->setAlignment(Qt::AlignCenter);
        label->setWordWrap(true);
        layout->addWidget(label);
    }
    firmware_ = new QLabel(this);
    firmware_->setAlignment(Qt::AlignCenter);
    firmware_->setObjectName(QStringLiteral("Label1"));
    layout->addWidget(firmware_);
    ok_ = new QPushButton(QStringLiteral("OK"), this);
    ok_->setToolTip(QStringLiteral(" Click to Close "));
    ok_->setDefault(true);
    layout->addWidget(ok_, 0, Qt::AlignCenter);
    connect(ok_, &QPushButton::clicked, this, &QDialog::close);
    // Closing just hides the dialog, so the owner can still call SetFirmwareText or show it again.
    setAttribute(Qt::WA_DeleteOnClose, false);
    SetFirmwareText(firmwareText);
    // Centring needs the final size: a dialog 400 wide on an area 1920 wide goes to x = 760.
    adjustSize();
    if (const QScreen* s = screen()) {
        const QRect g = s->availableGeometry();
        move(g.x() + (g.width() - width()) / 2, g.y() + (g.height() - height()) / 2);
    }
    // Comes last: a reply arriving during this call would otherwise be overwritten by the empty
    // text set above.
    if (firmwareText.isEmpty() && requestFirmware) requestFirmware();
}

void FrmAbout::SetFirmwareText(const QString& text) { firmware_->setText(text); }
