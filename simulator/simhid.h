// A simulated HID layer: hidapi's C interface over simulated keyboards, for
// tests and demonstrations on machines without HID hardware. A program that
// links this library ahead of the library under test makes every hid_* call
// land here.
//
// Each simulated interface is a node listed once per top-level collection,
// as hidapi's backend of the platform lists it: on Linux a node
// "/dev/hidrawN" whose entries all carry its path; on Windows a node
// "\\?\hid#vid_VVVV&pid_PPPP&mi_NN#7&N" whose entries carry paths of their
// own (see listedPath); a node's name and each of its paths open it. Every
// node runs
// a firmware model that answers the keyboard's command interface:
//   0x01 device information   one answer, byte 11 = Firmware::deviceInfoByte
//   0x0D identity             the identity text, then the build-time text
//   0x0C firmware data        one answer with a status byte; the closing
//                             report (index 0xFFFF) gets none
// Any other command is only recorded.
#pragma once

#include <array>
#include <chrono>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace simhid {

constexpr size_t kReportSize = 64;
using Report = std::array<uint8_t, kReportSize>;
using Bytes = std::vector<uint8_t>;

// A report whose bytes 0 and 1 are the report ID and command and whose
// payload (from byte 6) is `text`.
Report textReport(uint8_t reportId, uint8_t command, const std::string& text);

// The scripted behaviour of one keyboard's command interface.
struct Firmware {
    bool answersDeviceInfo = true;
    uint8_t deviceInfoByte = 0x00;
    // Identity requests (false: unanswered). Texts in earlyIdentityAnswers
    // answer the first requests alone, in turn; every later request gets
    // the identity text, then the build time.
    bool answersIdentity = true;
    std::vector<std::string> earlyIdentityAnswers;
    std::string identityText = "VM,AR,87,01,VMAR87,V102";
    uint8_t identityAnswerCommand = 0x0D;
    // Follows the identity text; "" sends no follow-up.
    std::string buildTime = "Sep 3 2025,10:20:30";
    // From a request to its answer, and from the identity answer to the build time.
    std::chrono::microseconds answerDelay{0};
    std::chrono::microseconds buildTimeDelay{0};
    // Firmware data: the status answered to packet i (0 when not listed);
    // from silentFromPacket on (when not negative) no packet is answered.
    std::map<int, uint8_t> packetStatus;
    int silentFromPacket = -1;
    // Scripted answers, for hostile devices: when not empty, the n-th
    // request of any command is answered by the reports of entry n alone,
    // each of any length (an empty entry is silence); later requests get the
    // last entry again, or, with hangUpAfterScript, an upgrade device closes
    // its end of the connection instead.
    std::vector<std::vector<Bytes>> scriptedAnswers;
    bool hangUpAfterScript = false;
    // A read that finds no answer due times out at once instead of waiting
    // out its time-out, as if the clock had run on.
    bool timesOutAtOnce = false;
    // The upgrade device hangs up, unanswered, once it has this packet.
    int hangUpAtPacket = -1;
};

// The firmware model: what a keyboard answers to one output report.
class FirmwareModel {
public:
    struct Answer {
        Bytes report;
        std::chrono::microseconds delay;  // after the request
    };

    explicit FirmwareModel(Firmware firmware = {}) : firmware_(std::move(firmware)) {}
    std::vector<Answer> respond(const uint8_t* report, size_t size);
    const Firmware& firmware() const { return firmware_; }
    // True once a script that ends in a hang-up has run out.
    bool hangsUp() const {
        return firmware_.hangUpAfterScript && scriptedRequests_ >= firmware_.scriptedAnswers.size();
    }

private:
    std::vector<Answer> scripted();

    Firmware firmware_;
    size_t identityRequests_ = 0;
    size_t scriptedRequests_ = 0;
};

struct Interface {
    int number;           // the USB interface number
    int collections = 1;  // top-level collections, each listed as an entry
};

struct DeviceDescription {
    uint16_t vendorId = 0;
    uint16_t productId = 0;
    // Nothing: the entry's string is null, as for a device without one.
    std::optional<std::wstring> manufacturer = L"Velmor";
    std::optional<std::wstring> product = L"Keyboard";
    std::vector<Interface> interfaces{{0, 1}, {1, 1}, {2, 6}};
    Firmware firmware;
};

// Plugs a device in; returns its nodes in interface order.
std::vector<std::string> addDevice(const DeviceDescription& description);
// The path the enumeration lists for a collection (from 1) of the node.
std::string listedPath(const std::string& node, int collection);
// Removes every device and handle and clears all records and settings.
void reset();
// The node disappears: its handles fail every read and write, and it is no
// longer listed or opened.
void unplug(const std::string& node);
void setStrings(const std::string& node, const std::wstring& manufacturer, const std::wstring& product);
void setFirmware(const std::string& node, const Firmware& firmware);
// The node's scripted firmware; nothing for an unknown node.
std::optional<Firmware> firmwareOf(const std::string& node);
// The next `count` opens of the node fail.
void failOpens(const std::string& node, int count);
void setInitFails(bool fails);

// Delivers an input report to every handle open on the node, after `delay`.
void queueInput(const std::string& node, const Report& report,
                std::chrono::microseconds delay = std::chrono::microseconds{0});

// What happened so far.
std::vector<Bytes> written(const std::string& node);
int openAttempts(const std::string& node);
int openHandles(const std::string& node);
bool hidAccessActive();
int exitCalls();

#ifdef _WIN32
using ChannelHandle = void*;  // a HANDLE
#else
using ChannelHandle = int;
#endif

// A keyboard's firmware-upgrade end: a pair of message channels (a
// SOCK_SEQPACKET socket pair; on Windows a message-mode named pipe) whose far
// end a thread of the device serves with the firmware model. The handle end
// has what the library needs of a device handle: each write is one report,
// each read returns one, and once the device is gone both fail at once.
class UpgradeDevice {
public:
    explicit UpgradeDevice(Firmware firmware = {});
    ~UpgradeDevice();
    UpgradeDevice(const UpgradeDevice&) = delete;
    UpgradeDevice& operator=(const UpgradeDevice&) = delete;

    // The handle to give to the library; each report is one message.
    ChannelHandle handle() const { return host_; }
    // Ends the connection, waits for the device thread and returns every
    // report the device received, in order.
    std::vector<Bytes> finish();

private:
    void serve();

    ChannelHandle host_;
    ChannelHandle device_;
    int hangUpAtPacket_;
    FirmwareModel model_;
    std::vector<Bytes> received_;
    std::thread thread_;
};

// The keyboards that a program finds when it runs with this library
// preloaded and kDemoKeyboardsVariable set (see standalone.cpp). Set to
// kWithFaultyKeyboards it adds two supported keyboards: one that answers no
// identity request, and one that answers it but refuses the third firmware
// packet with status 2.
constexpr char kDemoKeyboardsVariable[] = "VELMOR_SIMULATED_KEYBOARDS";
constexpr char kWithFaultyKeyboards[] = "with-faulty-keyboards";
std::vector<DeviceDescription> demoKeyboards();
std::vector<DeviceDescription> faultyKeyboards();

}  // namespace simhid

// For programs that find the simulator at run time (dlsym) rather than link
// it: a firmware-upgrade handle of the simulated node (a path listed by the
// library, with or without its "#mi_.." part), served until the program
// exits; -1 (INVALID_HANDLE_VALUE on Windows) for a node that is not plugged
// in. The caller may close it.
extern "C" simhid::ChannelHandle simhid_upgradeHandle(const char* node);
