#pragma once
// Every stored preference has one field here, named after its key. Keys that hold
// receiver state (LastFrequency, LastModeName, ...) live in ReceiverState instead.

#include <QString>
#include <array>
#include <cstdint>

inline std::array<QString, 4> DefaultPortDevices() {
#ifdef Q_OS_WIN
    return {QStringLiteral("COM1"), QStringLiteral("COM2"), QStringLiteral("COM3"), QStringLiteral("COM4")};
#else
    return {QStringLiteral("/dev/ttyS0"), QStringLiteral("/dev/ttyS1"), QStringLiteral("/dev/ttyS2"),
            QStringLiteral("/dev/ttyS3")};
#endif
}

struct SettingsFields {
    // Receiver link and state kept outside ReceiverState
    bool KeepAlive = false;
    int16_t LastPBTValue = 0;
    double CWBFOValue = 700;
    double MinFreq = 0.005;
    double MaxFreq = 30;

    // Audio, squelch and S-meter
    double SpeakerVolume = 30;
    double LineVolume = 0;
    double MinSpeakerVolume = 32;
    double MinLineVolume = 30;
    bool MuteVolume = true;
    bool MuteLine = true;
    double LastSquelchValue = 0;
    double SquelchMax = 10000;
    double SMeterMax = 10000;
    bool UseSMeter = true;
    bool SMeterNeedle1 = true;
    bool SMeterNeedle2 = true;

    // Main window display and controls
    bool KHZ = false;
    bool Suppress0 = true;
    bool LEDAutoTune = false;
    uint32_t DigitColor = 255;
    uint32_t DigitBackColor = 0;
    uint32_t SubDisplayColor = 16777215;
    uint32_t SpkColor = 16777215;
    int32_t LineColor = 12640511;  // rounded to an integer on load
    uint32_t PBForecolor = 65280;
    uint32_t PBBWColor = 65535;
    bool DisplaySlide = true;
    bool SnapInScale = true;
    uint32_t SlideForeColor = 65280;
    int16_t VarSpeeds = 3;
    bool UseDefaultStep = true;
    // Steps reach 100 kHz, beyond 16 bits, so the default steps are held in 32 bits like CurStepHz.
    int32_t AMDefStep = 1000;
    int32_t SSBDefStep = 100;
    int32_t CWDefStep = 50;
    bool AutoModeBW = true;
    int16_t AMDefaultFilter = 0;
    int16_t SSBDefaultFilter = 16;
    int16_t CWDefaultFilter = 26;
    // Button1..Button6: widths of the six filter buttons as last shown
    std::array<int16_t, 6> Button = {8000, 6000, 5700, 5100, 4800, 4200};
    QString AMFilterProfile = "8000,6000,5700,5100,4800,4200";
    QString SSBFilterProfile = "3000,2850,2550,2250,2100,1800";
    QString CWFilterProfile = "1200,900,750,525,450,300";
    double Offset2 = 0;
    double Offset3 = 0;
    QString AutoOffsetString = "0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0";
    bool ShowBandName = true;
    bool ZuluTime = true;
    int16_t TimeZone = 0;
    bool ToolTips = true;  // ShowToolTips
    bool ButtonTips = true;

    // Frequency database, memories and history
    QString LastFileName;
    std::array<QString, 6> FileHistory;  // FileHistory1..FileHistory6
    bool SaveFileOnExit = true;
    bool SortOption = false;
    bool DisplayDetails = false;
    uint32_t OnAirColor = 255;
    uint32_t ListBackColor = 16777215;
    QString ListColumnWidths;  // the list's column widths in pixels, "180,92,..."; "" the defaults
    int16_t ListWidth = 0;     // the list area's size in pixels, as the operator dragged it; 0 the default
    int16_t ListHeight = 0;
    uint32_t ListForeColor = 0;
    bool CheckForDup = false;
    int16_t BankNumber = 0;
    bool DoAutoHistory = false;
    int16_t AutoHistoryTrip = 20;
    bool CheckLastOnly = false;
    bool SyncToDB = false;
    bool LorvexForcesAM = true;

    // Band scope
    double LastSweep = 0.02;
    int32_t BSTime = 400;
    bool BSAMMode = true;
    bool BSDefaultFilter = false;
    bool BSSnap = true;
    bool BSMute = false;
    bool BSLoop = false;
    bool BSClear = false;
    bool BSSolid = true;
    uint32_t BSBackColor = 0;
    uint32_t BSGridColor = 12648384;
    uint32_t BSTraceColor = 16777215;
    uint32_t BSLegandColor = 16777215;
    QString BSFilterProfile = "300,525,1200,1200,1200,1200";

    // Auxiliary windows and positions (twips)
    bool MiniOnTop = true;
    int16_t MiniTimerValue = 1200;
    bool KeyPadOnTop = true;
    bool BandSelectOnTop = true;
    int16_t LastBandSelection = 1;
    double WhichTuneTo = 1;
    bool OkToTrack = true;
    // The sound input the wave recorder records from, by its device id; empty for the system's
    // default input.
    QString WaveInputDevice;
    double FormTop = 100, FormLeft = 100;
    double MiniFormTop = 100;
    int16_t MiniFormLeft = 100;
    int16_t KeyPadTop = 0;
    double KeyPadLeft = 0;
    double BandSelTop = 0, BandSelLeft = 0;
    double BSTop = 0, BSLeft = 0;
    double SkedTop = 0;
    int32_t SkedLeft = 0;
    double FrmWaveTop = 300;
    int16_t FrmWaveLeft = 300;
    double ScheduleTop = 100, ScheduleLeft = 100;
    double ScanTop = 1000, ScanLeft = 1000;
    // The audio spectrum window: its place, the waterfall's contrast (1..10) and rows a second.
    double SpectrumTop = 1000, SpectrumLeft = 1000;
    int16_t SpectrumContrast = 5;
    int16_t SpectrumSpeed = 25;

    // Serial devices behind ports 1..4 ("PortDevice1".."PortDevice4"); platform defaults.
    std::array<QString, 4> PortDevice = DefaultPortDevices();

    // Network rig control: off unless the operator opens it; loopback unless another address is named.
    bool RigctlServer = false;
    int32_t RigctlPort = 4532;
    QString RigctlAddress = QStringLiteral("127.0.0.1");

    // The web page: off unless the operator opens it; loopback unless another address is named.
    // Another address needs the access code, made once and kept.
    bool WebServer = false;
    int32_t WebPort = 8073;
    QString WebAddress = QStringLiteral("127.0.0.1");
    QString WebAccessCode;

    // Store control
    bool LoadDefaults = false;
    QString AVersion;  // layout version of the section as loaded ("" when absent)

    // Tables kept as texts in the store: FilterProfiles[button 0..5][profile 0..3]
    // (profile 0 AM, 1 SSB, 2 CW, 3 band scope) and the per-MHz calibration offsets.
    std::array<std::array<int16_t, 4>, 6> FilterProfiles{};
    std::array<double, 32> AutoOffsets{};
};
