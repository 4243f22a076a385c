// hidapi's C interface over the simulated devices, with hidapi's semantics:
// hid_read blocks unless the handle is non-blocking, hid_read_timeout waits
// up to its time-out (-1: without limit, 0: not at all), enumeration and
// opening start HID access by themselves, and every open handle of a node
// receives its own copy of each input report.
#include <hidapi.h>

#include <algorithm>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <deque>
#include <memory>
#include <mutex>
#include <set>
#include <stdexcept>

#include "simulator/simhid.h"

using Clock = std::chrono::steady_clock;

// A handle keeps its node's path, not a pointer, so every read and write looks the node up again
// under the world's mutex and gives -1 once the node is unplugged. Reports enter the queue through
// deliver and leave it through hid_read_timeout.
struct hid_device_ {
    std::string node;
    bool blocking = true;
    struct Pending {
        // The earliest time a read may return the report; until then it is queued but a reader
        // sleeps on.
        Clock::time_point due;
        simhid::Bytes report;
    };
    std::deque<Pending> input;  // in order of arrival
};

namespace simhid {

namespace {

// One node stands for one interface, not one device: a description with two interfaces yields two
// nodes, each with a firmware model of its own.
struct Node {
    Node(std::string path, const DeviceDescription& description, Interface interface)
        : path(std::move(path)),
          vendorId(description.vendorId),
          productId(description.productId),
          manufacturer(description.manufacturer),
          product(description.product),
          interface(interface),
          model(description.firmware) {}

    std::string path;
    uint16_t vendorId;
    uint16_t productId;
    std::optional<std::wstring> manufacturer;
    std::optional<std::wstring> product;
    Interface interface;
    FirmwareModel model;
    // Cleared by unplug, which leaves the node in the list, so its written reports and open count
    // can still be queried.
    bool present = true;
    int failOpens = 0;
    int openAttempts = 0;
    std::vector<Bytes> written;
    std::set<hid_device*> handles;
};

// The one mutex guards the nodes, the handles and their queues. It is not recursive: the helpers
// in this unnamed namespace expect it held, while the functions outside take it themselves and
// must not call one another while holding it.
struct World {
    std::mutex mutex;
    std::condition_variable inputArrived;
    std::vector<std::unique_ptr<Node>> nodes;  // in plug-in order
    int nextNumber = 0;  // never reused, so a node's path names one device for good
    bool active = false;
    bool initFails = false;
    int exitCalls = 0;
};

World& world() {
    // Built on the first call, so devices can be added before main runs.
    static World w;
    return w;
}

#ifdef _WIN32
// Windows spells interface and collection in the path of each collection:
// "\\?\hid#vid_7e57&pid_1087&mi_02&col06#7&3&0&0005#{4d1e55b2-...}".
std::string nodeName(const DeviceDescription& description, const Interface& interface, int number) {
    char name[64];
    // Number 10 on interface 2 ends in "&mi_02#7&a"; the number is written in hexadecimal.
    std::snprintf(name, sizeof name, "\\\\?\\hid#vid_%04x&pid_%04x&mi_%02d#7&%x", description.vendorId,
                  description.productId, interface.number, number);
    return name;
}

std::string entryPath(const Node& node, int collection) {
    char token[16] = "";
    if (node.interface.collections > 1) std::snprintf(token, sizeof token, "&col%02d", collection);
    char instance[32];
    std::snprintf(instance, sizeof instance, "&0&%04d", collection - 1);
    // The last '#' parts the interface from the instance. With several collections, number 6 of a
    // node ending in "&mi_02#7&a" becomes "&mi_02&col06#7&a&0&0005" plus the class suffix; a sole
    // collection gets no "&col" part.
    size_t mark = node.path.rfind('#');
    return node.path.substr(0, mark) + token + node.path.substr(mark) + instance +
           "#{4d1e55b2-f16f-11cf-88cb-001111000030}";
}
#else
// hidraw lists every collection of a node under the node's path.
std::string nodeName(const DeviceDescription&, const Interface&, int number) {
    return "/dev/hidraw" + std::to_string(number);
}

std::string entryPath(const Node& node, int) { return node.path; }
#endif

// Accepts the node's own path or the listed path of one of its collections, so what hid_enumerate
// returned can be opened. Unplugged nodes are found too; callers that care must test present.
Node* findNode(const std::string& path) {
    for (auto& node : world().nodes) {
        if (node->path == path) return node.get();
        for (int collection = 1; collection <= node->interface.collections; ++collection) {
            if (entryPath(*node, collection) == path) return node.get();
        }
    }
    return nullptr;
}

Node& nodeOrThrow(const std::string& path) {
    Node* node = findNode(path);
    if (node == nullptr) throw std::invalid_argument("no simulated node " + path);
    return *node;
}

// Delivers to every handle of the node; the world's mutex is held.
void deliver(Node& node, const Bytes& report, std::chrono::microseconds delay) {
    // Taken once, so all handles get the same due time. A handle opened later does not receive
    // this report.
    Clock::time_point due = Clock::now() + delay;
    for (hid_device* handle : node.handles) {
        auto& input = handle->input;
        // Keeps the queue in order of due time; equal times keep their order.
        auto place = std::upper_bound(input.begin(), input.end(), due,
                                      [](Clock::time_point t, const hid_device::Pending& p) { return t < p.due; });
        // With reports due in 5 and 20 ms queued, one due in 10 ms goes between them and so
        // overtakes the later one.
        input.insert(place, {due, report});
    }
    // Readers of all handles share this condition variable. Each must wake to work out its sleep
    // anew, since the new report may be due before the time it was waiting for.
    world().inputArrived.notify_all();
}

bool startAccess() {
    World& w = world();
    // A failure leaves active as it was: if access is already on, hid_init fails but enumeration
    // and opening, which call this only when access is off, go on working.
    if (w.initFails) return false;
    w.active = true;
    return true;
}

wchar_t* copyWide(const std::optional<std::wstring>& text) {
    if (!text) return nullptr;
    // Allocated with calloc to match the std::free in hid_free_enumeration; the extra zeroed
    // element is the terminator. An absent text gives NULL, an empty one an empty string.
    auto* copy = static_cast<wchar_t*>(std::calloc(text->size() + 1, sizeof(wchar_t)));
    std::wmemcpy(copy, text->c_str(), text->size());
    return copy;
}

}  // namespace

std::vector<std::string> addDevice(const DeviceDescription& description) {
    std::lock_guard<std::mutex> lock(world().mutex);
    std::vector<std::string> paths;
    for (const Interface& interface : description.interfaces) {
        std::string name = nodeName(description, interface, world().nextNumber++);
        auto node = std::make_unique<Node>(name, description, interface);
        // The path is read before the node is moved into the list, which leaves the local pointer
        // null.
        paths.push_back(node->path);
        world().nodes.push_back(std::move(node));
    }
    return paths;
}

std::string listedPath(const std::string& node, int collection) {
    std::lock_guard<std::mutex> lock(world().mutex);
    return entryPath(nodeOrThrow(node), collection);
}

void reset() {
    std::lock_guard<std::mutex> lock(world().mutex);
    World& w = world();
    for (auto& node : w.nodes) {
        // A hid_device pointer kept past reset is dangling and must not be used again, not even
        // for hid_close.
        for (hid_device* handle : node->handles) delete handle;
    }
    w.nodes.clear();
    w.active = false;
    w.initFails = false;
    w.exitCalls = 0;
}

void unplug(const std::string& node) {
    std::lock_guard<std::mutex> lock(world().mutex);
    nodeOrThrow(node).present = false;
    // Wakes blocked reads, which then see the node gone and return -1; without this, a read
    // without limit would sleep on. Reports still queued are no longer handed out.
    world().inputArrived.notify_all();
}

void setStrings(const std::string& node, const std::wstring& manufacturer, const std::wstring& product) {
    std::lock_guard<std::mutex> lock(world().mutex);
    Node& n = nodeOrThrow(node);
    n.manufacturer = manufacturer;
    n.product = product;
}

void setFirmware(const std::string& node, const Firmware& firmware) {
    std::lock_guard<std::mutex> lock(world().mutex);
    // Builds a fresh model, so state the old one had gathered is dropped; reports already queued
    // stay.
    nodeOrThrow(node).model = FirmwareModel(firmware);
}

std::optional<Firmware> firmwareOf(const std::string& node) {
    std::lock_guard<std::mutex> lock(world().mutex);
    Node* n = findNode(node);
    // An unknown node gives an empty result here instead of an exception; simhid_upgradeHandle
    // turns that into -1.
    if (n == nullptr || !n->present) return std::nullopt;
    return n->model.firmware();
}

void failOpens(const std::string& node, int count) {
    std::lock_guard<std::mutex> lock(world().mutex);
    nodeOrThrow(node).failOpens = count;
}

void setInitFails(bool fails) {
    std::lock_guard<std::mutex> lock(world().mutex);
    world().initFails = fails;
}

void queueInput(const std::string& node, const Report& report, std::chrono::microseconds delay) {
    std::lock_guard<std::mutex> lock(world().mutex);
    deliver(nodeOrThrow(node), Bytes(report.begin(), report.end()), delay);
}

std::vector<Bytes> written(const std::string& node) {
    std::lock_guard<std::mutex> lock(world().mutex);
    return nodeOrThrow(node).written;
}

int openAttempts(const std::string& node) {
    std::lock_guard<std::mutex> lock(world().mutex);
    return nodeOrThrow(node).openAttempts;
}

int openHandles(const std::string& node) {
    std::lock_guard<std::mutex> lock(world().mutex);
    return static_cast<int>(nodeOrThrow(node).handles.size());
}

bool hidAccessActive() {
    std::lock_guard<std::mutex> lock(world().mutex);
    return world().active;
}

int exitCalls() {
    std::lock_guard<std::mutex> lock(world().mutex);
    return world().exitCalls;
}

}  // namespace simhid

using simhid::world;

extern "C" {

int hid_init(void) {
    std::lock_guard<std::mutex> lock(world().mutex);
    return simhid::startAccess() ? 0 : -1;
}

int hid_exit(void) {
    std::lock_guard<std::mutex> lock(world().mutex);
    // Open handles and nodes are left alone, and the next enumeration or open turns access on
    // again.
    world().active = false;
    ++world().exitCalls;
    return 0;
}

struct hid_device_info* hid_enumerate(unsigned short vendor_id, unsigned short product_id) {
    std::lock_guard<std::mutex> lock(world().mutex);
    if (!world().active && !simhid::startAccess()) return nullptr;
    hid_device_info* first = nullptr;
    // Points at the field that takes the next entry: first, then the last entry's next. The empty
    // list needs no special case, and calloc's zeroed next ends the list.
    hid_device_info** link = &first;
    for (auto& node : world().nodes) {
        bool wanted = (vendor_id == 0 || vendor_id == node->vendorId) &&
                      (product_id == 0 || product_id == node->productId);
        if (!node->present || !wanted) continue;
        for (int collection = 1; collection <= node->interface.collections; ++collection) {
            auto* entry = static_cast<hid_device_info*>(std::calloc(1, sizeof(hid_device_info)));
            // On Linux a node with three collections gives three entries with one path, told apart
            // by usage 1 to 3.
            entry->path = strdup(simhid::entryPath(*node, collection).c_str());
            entry->vendor_id = node->vendorId;
            entry->product_id = node->productId;
            entry->serial_number = simhid::copyWide(L"");
            entry->release_number = 0x0100;
            entry->manufacturer_string = simhid::copyWide(node->manufacturer);
            entry->product_string = simhid::copyWide(node->product);
            entry->usage_page = 0xFF00;
            entry->usage = static_cast<unsigned short>(collection);
            entry->interface_number = node->interface.number;
            entry->bus_type = HID_API_BUS_USB;
            *link = entry;
            link = &entry->next;
        }
    }
    return first;
}

void hid_free_enumeration(struct hid_device_info* devs) {
    while (devs != nullptr) {
        hid_device_info* next = devs->next;
        std::free(devs->path);
        std::free(devs->serial_number);
        std::free(devs->manufacturer_string);
        std::free(devs->product_string);
        std::free(devs);
        devs = next;
    }
}

hid_device* hid_open_path(const char* path) {
    std::lock_guard<std::mutex> lock(world().mutex);
    if (!world().active && !simhid::startAccess()) return nullptr;
    simhid::Node* node = simhid::findNode(path);
    if (node == nullptr) return nullptr;
    // Counted before the checks below, so refused opens count as well; an unknown path does not.
    ++node->openAttempts;
    if (!node->present) return nullptr;
    // With failOpens at 2, two opens return NULL and the third succeeds.
    if (node->failOpens > 0) {
        --node->failOpens;
        return nullptr;
    }
    auto* handle = new hid_device;
    handle->node = node->path;
    node->handles.insert(handle);
    return handle;
}

void hid_close(hid_device* dev) {
    if (dev == nullptr) return;
    std::lock_guard<std::mutex> lock(world().mutex);
    // The handle leaves the node's set before it is deleted, or deliver would queue into freed
    // memory.
    if (simhid::Node* node = simhid::findNode(dev->node)) node->handles.erase(dev);
    delete dev;
}

int hid_set_nonblocking(hid_device* dev, int nonblock) {
    std::lock_guard<std::mutex> lock(world().mutex);
    dev->blocking = nonblock == 0;
    return 0;
}

int hid_write(hid_device* dev, const unsigned char* data, size_t length) {
    std::lock_guard<std::mutex> lock(world().mutex);
    simhid::Node* node = simhid::findNode(dev->node);
    if (node == nullptr || !node->present) return -1;
    node->written.emplace_back(data, data + length);
    // Answers go to all open handles of the node, not just the writer's. Delays are not added up:
    // answers with 5 and 10 ms fall due about 5 and 10 ms after the write.
    for (const auto& answer : node->model.respond(data, length)) {
        simhid::deliver(*node, answer.report, answer.delay);
    }
    return static_cast<int>(length);
}

int hid_read_timeout(hid_device* dev, unsigned char* data, size_t length, int milliseconds) {
    std::unique_lock<std::mutex> lock(world().mutex);
    const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(std::max(milliseconds, 0));
    for (;;) {
        // Looked up on every pass, because waiting releases the mutex and the node may be
        // unplugged meanwhile.
        simhid::Node* node = simhid::findNode(dev->node);
        if (node == nullptr || !node->present) return -1;
        // A report that is due is delivered even when the time-out has passed.
        Clock::time_point now = Clock::now();
        if (!dev->input.empty() && dev->input.front().due <= now) {
            simhid::Bytes report = std::move(dev->input.front().report);
            dev->input.pop_front();
            // A longer report is cut and its rest lost: 64 bytes read into 8 return 8, and the
            // next read starts with the next report.
            size_t copied = std::min(length, report.size());
            if (copied > 0) std::memcpy(data, report.data(), copied);
            return static_cast<int>(copied);
        }
        bool forever = milliseconds < 0;
        // Firmware with timesOutAtOnce ends a limited read without waiting, but a read without
        // limit still waits.
        if (!forever && (now >= deadline || node->model.firmware().timesOutAtOnce)) return 0;
        Clock::time_point wake = forever ? Clock::time_point::max() : deadline;
        // Sleeps until the earlier of deadline and next due time: a 100 ms read with a report due
        // in 30 ms wakes after 30. Early wake-ups do no harm, as the loop checks everything again.
        if (!dev->input.empty()) wake = std::min(wake, dev->input.front().due);
        if (wake == Clock::time_point::max()) {
            world().inputArrived.wait(lock);
        } else {
            world().inputArrived.wait_until(lock, wake);
        }
    }
}

int hid_read(hid_device* dev, unsigned char* data, size_t length) {
    bool blocking;
    {
        // The inner scope releases the mutex before hid_read_timeout locks it; holding it across
        // the call would deadlock.
        std::lock_guard<std::mutex> lock(world().mutex);
        blocking = dev->blocking;
    }
    return hid_read_timeout(dev, data, length, blocking ? -1 : 0);
}

}  // extern "C"
