/*
 * Lets the operator pick one of four com ports and hands the choice to a callback without blocking
 * the caller. The radio buttons write their number into portNumber_, which stays 0 until one is
 * picked, and Accept refuses to close the dialog on 0. Open creates the dialog on the heap; its
 * end reports a port or nothing, and then the dialog deletes itself.
 */
#include "ui/config_scrn.h"

#include "platform/operator_dialogs.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QVBoxLayout>

ConfigScrn::ConfigScrn(OperatorDialogs& dialogs, QWidget* parent) : QDialog(parent), dialogs_(dialogs) {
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
        // The button being switched off also emits toggled, so only the one going on may set the
        // number. Port k sits in slot k - 1: Com 3 is comPort_[2].
        connect(b, &QRadioButton::toggled, this, [this, k](bool on) {
            if (on) portNumber_ = k;
        });
    }
    layout->addWidget(frame);
    layout->addWidget(new QLabel(QString(), this));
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
    // Fixed only after the last widget is in the layout; the centring below works with this size.
    setFixedSize(sizeHint());
    if (const QScreen* s = screen()) {
        const QRect g = s->availableGeometry();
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

void ConfigScrn::Open(OperatorDialogs& dialogs, std::function<void(std::optional<int>)> then) {
    auto* dlg = new ConfigScrn(dialogs);
    dlg->setAttribute(Qt::WA_DeleteOnClose);
    // OK and Cancel both end in finished, so `then` hears of either. The port is read here, while
    // dlg still exists.
    connect(dlg, &QDialog::finished, dlg, [dlg, then = std::move(then)](int result) {
        if (then) then(result == QDialog::Accepted ? std::optional<int>(dlg->PortNumber()) : std::nullopt);
    });
    dlg->open();
}
