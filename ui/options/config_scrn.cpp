/*
 * Builds a small dialog in which the operator picks one of four ports and, when named serial
 * devices are present, the device behind it. The radio buttons keep the choice in one number that
 * stays 0 until one is picked, and OK is refused while it is 0. Open runs the dialog without
 * blocking and hands the port and device, or nothing on any other ending, to a callback.
 */
#include "ui/options/config_scrn.h"

#include "platform/operator_dialogs.h"
#include "settings/settings_fields.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QVBoxLayout>

ConfigScrn::ConfigScrn(OperatorDialogs& dialogs, const QList<SerialDevice>& devices, const QString& portOverride,
                       QWidget* parent)
    : QDialog(parent), dialogs_(dialogs) {
    setWindowTitle(QStringLiteral("Communication Settings"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral(" Select RX-320 Com Port! "), this));
    auto* frame = new QGroupBox(this);
    auto* ports = new QHBoxLayout(frame);
    for (int k = 1; k <= 4; ++k) {
        auto* b = new QRadioButton(QStringLiteral("Com %1").arg(k), frame);
        comPort_[k - 1] = b;
        ports->addWidget(b);
        // toggled also fires for the button being switched off, so only the "on" half writes the
        // number. Going from "Com 1" to "Com 3" leaves 3 whichever signal comes first.
        connect(b, &QRadioButton::toggled, this, [this, k](bool on) {
            if (on) portNumber_ = k;
        });
    }
    layout->addWidget(frame);

    // A USB adapter is picked by its name rather than typed into the settings file.
    auto* deviceRow = new QHBoxLayout;
    deviceList_ = new QComboBox(this);
    // This row carries an empty string as its data, which is how PortDevice reports that no
    // particular device was chosen. Rows without a device are skipped below so that they can't be
    // mistaken for it.
    deviceList_->addItem(QStringLiteral("Usual device of the port"), QString());
    for (const PortEntry& entry : BuildPortEntries(devices, DefaultPortDevices(), PortCaptions::Dialog))
        if (!entry.device.isEmpty()) deviceList_->addItem(entry.caption, entry.device);
    deviceList_->setToolTip(QStringLiteral(" Serial device behind the chosen port "));
    deviceRow->addWidget(new QLabel(QStringLiteral("Device"), this));
    deviceRow->addWidget(deviceList_, 1);
    layout->addLayout(deviceRow);
    // The first row is always there, so a count of 1 means no device was found, and both the list
    // and its label are hidden.
    const bool anyDevice = deviceList_->count() > 1;
    deviceList_->setVisible(anyDevice);
    deviceRow->itemAt(0)->widget()->setVisible(anyDevice);

    label1_ = new QLabel(this);
    label1_->setWordWrap(true);
    // The override is only displayed here; it neither preselects a port nor changes what the
    // dialog returns.
    if (!portOverride.isEmpty())
        label1_->setText(QStringLiteral(" This run uses %1 (given with --port) ").arg(portOverride));
    layout->addWidget(label1_);
    auto* buttons = new QHBoxLayout;
    ok_ = new QPushButton(QStringLiteral("OK"), this);
    ok_->setDefault(true);
    ok_->setToolTip(QStringLiteral(" Click to accept Port Selected "));
    cancel_ = new QPushButton(QStringLiteral("Cancel"), this);
    buttons->addStretch();
    buttons->addWidget(ok_);
    buttons->addWidget(cancel_);
    layout->addLayout(buttons);
    connect(ok_, &QPushButton::clicked, this, &ConfigScrn::Accept);
    connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);
    // Fixed last, once the rows are filled and hidden, because the size hint depends on them.
    setFixedSize(sizeHint());
    if (const QScreen* s = screen()) {
        const QRect g = s->availableGeometry();
        // Centres within the available area: at origin 0,0 with 1920 x 1040 free, a 400 x 200
        // dialog goes to 760,420.
        move(g.x() + (g.width() - width()) / 2, g.y() + (g.height() - height()) / 2);
    }
}

void ConfigScrn::Accept() {
    if (portNumber_ == 0) {
        dialogs_.Tell(this, QStringLiteral("Must Select Port!"), DefaultDialogTitle());
        return;
    }
    accept();
}

QString ConfigScrn::PortDevice() const { return deviceList_->currentData().toString(); }

void ConfigScrn::Open(OperatorDialogs& dialogs, const QString& portOverride,
                      std::function<void(std::optional<PortChoice>)> then) {
    // Created without a parent, so WA_DeleteOnClose is what frees it.
    auto* dlg = new ConfigScrn(dialogs, SerialDevicesPresent(), portOverride);
    dlg->setAttribute(Qt::WA_DeleteOnClose);
    // The deletion is deferred to the event loop, so the dialog's getters can still be read while
    // finished is handled.
    connect(dlg, &QDialog::finished, dlg, [dlg, then = std::move(then)](int result) {
        if (!then) return;
        if (result == QDialog::Accepted)
            then(PortChoice{dlg->PortNumber(), dlg->PortDevice()});
        else
            then(std::nullopt);
    });
    dlg->open();
}
