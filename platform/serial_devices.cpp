/*
 * Lists the serial ports Qt finds and turns them into the lines of a port choice, four numbered
 * ones and then one for each distinct device. The system location serves as a device's identity
 * throughout: it orders the list, weeds out repeats and ties a device to a numbered port.
 */
#include "platform/serial_devices.h"

#include <QSerialPortInfo>
#include <QSet>
#include <algorithm>

QList<SerialDevice> SerialDevicesPresent() {
    QList<SerialDevice> devices;
    for (const QSerialPortInfo& info : QSerialPortInfo::availablePorts())
        devices.append({info.portName(), info.systemLocation(), info.description()});
    // The order is that of text, so "/dev/ttyUSB10" comes before "/dev/ttyUSB2".
    std::sort(devices.begin(), devices.end(),
              [](const SerialDevice& a, const SerialDevice& b) { return a.systemLocation < b.systemLocation; });
    return devices;
}

namespace {

constexpr int kNumberedPorts = 4;

QString NumberedCaption(int port, PortCaptions style) {
    return style == PortCaptions::Menu ? QStringLiteral("Com Port %1").arg(port) : QStringLiteral("Com %1").arg(port);
}

QString DeviceCaption(const SerialDevice& device, const std::array<QString, 4>& portDevices) {
    // Descriptions come from the USB descriptor or the kernel and may carry line breaks or
    // padding; a menu caption must stay one line.
    const QString description = device.description.simplified();
    QString caption = description.isEmpty() ? device.systemLocation
                                            : QStringLiteral("%1  (%2)").arg(device.systemLocation, description);
    for (int i = 0; i < kNumberedPorts; ++i) {
        // The first match ends the search: a device set behind ports 2 and 3 is marked "= Com 2"
        // only.
        if (portDevices[i] == device.systemLocation) {
            caption += QStringLiteral("  = Com %1").arg(i + 1);
            break;
        }
    }
    // A "&" would turn the next letter into a shortcut in a menu or on a button.
    caption.replace(QLatin1Char('&'), QStringLiteral("&&"));
    return caption;
}

}  // namespace

QList<PortEntry> BuildPortEntries(const QList<SerialDevice>& devices, const std::array<QString, 4>& portDevices,
                                  PortCaptions style) {
    QList<PortEntry> entries;
    for (int port = 1; port <= kNumberedPorts; ++port) entries.append({NumberedCaption(port, style), port, QString()});
    QSet<QString> seen;
    for (const SerialDevice& device : devices) {
        // Trimming comes before the test for repeats, so two locations that differ only in outer
        // spaces give one entry, with the description of the first.
        const QString location = device.systemLocation.trimmed();
        if (location.isEmpty() || seen.contains(location)) continue;
        seen.insert(location);
        SerialDevice clean = device;
        clean.systemLocation = location;
        // Only the caption has its "&" doubled; the device field keeps the plain location.
        entries.append({DeviceCaption(clean, portDevices), 0, location});
    }
    return entries;
}
