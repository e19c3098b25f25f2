/*
 * Cuts a recorded byte stream back into commands and turns each into readable text for a test to
 * compare.
 */
#include "recording_port.h"

#include <QStringList>

QByteArrayList SplitCommands(const QByteArray& bytes) {
    QByteArrayList out;
    int i = 0;
    while (i < bytes.size()) {
        int args = 0;
        switch (bytes[i]) {
        case 'N': args = 6; break;
        case 'W': args = 1; break;
        case 'V':
        case 'A': args = 2; break;
        case 'M':
        case 'G': args = 1; break;
        default: args = 0; break;
        }
        // The return is looked for where the letter's argument count puts it: for W 0D 0D, end is
        // 0 + 1 + 1 = 2, so the first 0D stays an argument.
        int end = i + 1 + args;
        if (end < bytes.size() && bytes[end] == '\r') {
            out << bytes.mid(i, end - i);
            i = end + 1;
        } else {
            // With no return at the expected place, the command runs to the next one; an
            // unterminated tail becomes the last entry.
            const int cr = bytes.indexOf('\r', i);
            if (cr < 0) {
                out << bytes.mid(i);
                break;
            }
            out << bytes.mid(i, cr - i);
            i = cr + 1;
        }
    }
    return out;
}

QByteArrayList RecordingPort::Commands() const { return SplitCommands(written); }

QString Describe(const QByteArray& command) {
    if (command.isEmpty()) return QString();
    const char letter = command[0];
    if (letter == 'M' || letter == 'G' || letter == '?' || letter == 'X') return QString::fromLatin1(command);
    QString s(QChar::fromLatin1(letter));
    // The cast keeps bytes from 0x80 up from turning negative where char is signed.
    for (int i = 1; i < command.size(); ++i)
        s += QStringLiteral(" %1").arg(static_cast<uint8_t>(command[i]), 2, 16, QChar(u'0')).toUpper();
    return s;
}

QStringList DescribeAll(const QByteArray& bytes) {
    QStringList out;
    for (const auto& c : SplitCommands(bytes)) out << Describe(c);
    return out;
}
