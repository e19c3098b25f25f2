/*
 * Makes, recognises and compares the web server's access codes. Making and recognising share one
 * alphabet and one length, so changing either constant makes IsAccessCode refuse codes stored
 * earlier.
 */
#include "web/access_code.h"

#include <QRandomGenerator>

namespace {
constexpr char kAlphabet[] = "23456789abcdefghjkmnpqrstuvwxyz";  // 31 letters, no 0/o, 1/l/i
// Leaves out the terminating NUL, so that it is neither drawn for a new code nor accepted in an
// existing one.
constexpr int kAlphabetSize = sizeof kAlphabet - 1;
constexpr int kCodeLength = 12;
}  // namespace

QString NewAccessCode() {
    QString code;
    QRandomGenerator* random = QRandomGenerator::system();
    for (int i = 0; i < kCodeLength; ++i) code += QLatin1Char(kAlphabet[random->bounded(kAlphabetSize)]);
    return code;
}

bool IsAccessCode(const QString& code) {
    if (code.size() != kCodeLength) return false;
    for (const QChar c : code)
        if (c.unicode() > 127 ||
            !std::char_traits<char>::find(kAlphabet, kAlphabetSize, static_cast<char>(c.unicode())))
            return false;
    return true;
}

bool AccessCodeMatches(const QByteArray& given, const QByteArray& expected) {
    if (expected.isEmpty()) return false;
    // The length is no secret (every code has the same one); the contents are.
    unsigned diff = given.size() == expected.size() ? 0 : 1;
    const qsizetype n = std::min(given.size(), expected.size());
    // A differing byte sets bits in diff that later equal bytes cannot clear.
    for (qsizetype i = 0; i < n; ++i) diff |= static_cast<unsigned char>(given[i] ^ expected[i]);
    return diff == 0;
}
