#include "KeyboardLayouts.h"

#include <QAbstractNativeEventFilter>
#include <QGuiApplication>
#include <QPointer>

#include <utility>

#include <xcb/xcb.h>
#include <xkbcommon/xkbcommon-x11.h>
#include <xkbcommon/xkbcommon.h>
// The header names a member `explicit`, a word C++ keeps for itself.
#define explicit explicit_
#include <xcb/xkb.h>
#undef explicit

namespace korvane {

namespace {
// The X keycodes of a US keyboard's letters, A to Z.
constexpr std::uint32_t kUsLetterKeycodes[26] = {
    38, 56, 54, 40, 26, 41, 42, 43, 31, 44, 45, 46, 58,  // A .. M
    57, 32, 33, 24, 27, 39, 28, 30, 55, 25, 53, 29, 52,  // N .. Z
};

char LatinLetterOf(xkb_keysym_t sym) {
    if (sym >= XKB_KEY_a && sym <= XKB_KEY_z) return char('A' + (sym - XKB_KEY_a));
    if (sym >= XKB_KEY_A && sym <= XKB_KEY_Z) return char('A' + (sym - XKB_KEY_A));
    return 0;
}

// The keysym at a key's first level in a layout (the key's own groups wrap
// as the server wraps them), NoSymbol for none or several.
xkb_keysym_t FirstLevelSym(xkb_keymap* keymap, std::uint32_t keycode, xkb_layout_index_t layout) {
    const xkb_keysym_t* syms = nullptr;
    return xkb_keymap_key_get_syms_by_level(keymap, keycode, layout, 0, &syms) == 1 ? syms[0] : XKB_KEY_NoSymbol;
}

// Sets up the XKB extension on a connection, once per connection (Qt has
// set it up for its own reading already; the library asks for it by
// itself); false where the server has none. firstEvent: the extension's
// event code.
bool XkbReady(xcb_connection_t* connection, std::uint8_t* firstEvent = nullptr) {
    static xcb_connection_t* readyOn = nullptr;
    static std::uint8_t first = 0;
    if (readyOn != connection) {
        if (!xkb_x11_setup_xkb_extension(connection, XKB_X11_MIN_MAJOR_XKB_VERSION, XKB_X11_MIN_MINOR_XKB_VERSION,
                                         XKB_X11_SETUP_XKB_EXTENSION_NO_FLAGS, nullptr, nullptr, &first, nullptr))
            return false;
        readyOn = connection;
    }
    if (firstEvent) *firstEvent = first;
    return true;
}

xcb_connection_t* QtConnection() {
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->connection() : nullptr;
}

// Hears the X server's word that the keymap changed, among the events Qt
// reads on its connection, and leaves every event to Qt.
class KeymapWatch : public QObject, public QAbstractNativeEventFilter {
public:
    KeymapWatch(xcb_connection_t* connection, std::uint8_t firstEvent)
        : QObject(qGuiApp), connection_(connection), firstEvent_(firstEvent) {
        // Qt's keyboard selects these events for its own keymap; they are
        // selected here as well, adding to what is selected and taking
        // nothing away, so the watch does not rest on that.
        const std::uint16_t events = XCB_XKB_EVENT_TYPE_NEW_KEYBOARD_NOTIFY | XCB_XKB_EVENT_TYPE_MAP_NOTIFY;
        const std::uint16_t parts = XCB_XKB_MAP_PART_KEY_TYPES | XCB_XKB_MAP_PART_KEY_SYMS;
        const xcb_xkb_select_events_details_t none{};
        xcb_xkb_select_events_aux(connection, XCB_XKB_ID_USE_CORE_KBD, events, 0,
                                  XCB_XKB_EVENT_TYPE_NEW_KEYBOARD_NOTIFY, parts, parts, &none);
        xcb_flush(connection);
        qGuiApp->installNativeEventFilter(this);
    }

    xcb_connection_t* connection() const { return connection_; }
    void setChanged(std::function<void()> changed) { changed_ = std::move(changed); }

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) override {
        if (eventType != "xcb_generic_event_t") return false;
        const auto* event = static_cast<const xcb_generic_event_t*>(message);
        if ((event->response_type & 0x7f) != firstEvent_) return false;
        // Every XKB event has its own type in the byte after the code.
        const std::uint8_t xkbType = reinterpret_cast<const xcb_xkb_map_notify_event_t*>(event)->xkbType;
        if ((xkbType == XCB_XKB_NEW_KEYBOARD_NOTIFY || xkbType == XCB_XKB_MAP_NOTIFY) && changed_) changed_();
        return false;
    }

private:
    xcb_connection_t* connection_;
    std::uint8_t firstEvent_;
    std::function<void()> changed_;
};

xkb_context* NewContext() {
    // Names come from the caller alone, never from XKB_DEFAULT_LAYOUT and
    // the like; a keymap's unknown keysyms are no news worth printing.
    xkb_context* context = xkb_context_new(XKB_CONTEXT_NO_ENVIRONMENT_NAMES);
    if (context) xkb_context_set_log_level(context, XKB_LOG_LEVEL_CRITICAL);
    return context;
}
}  // namespace

char UsLetterAt(std::uint32_t keycode) {
    for (int i = 0; i < 26; ++i)
        if (kUsLetterKeycodes[i] == keycode) return char('A' + i);
    return 0;
}

KeyboardLayouts::KeyboardLayouts(xkb_keymap* keymap) : keymap_(keymap) {
    const xkb_layout_index_t layouts = xkb_keymap_num_layouts(keymap_);
    for (xkb_layout_index_t layout = 0; layout < layouts; ++layout) {
        int letters = 0;
        for (std::uint32_t keycode : kUsLetterKeycodes)
            if (LatinLetterOf(FirstLevelSym(keymap_, keycode, layout))) ++letters;
        latin_.push_back(letters * 2 >= 26);
    }
}

KeyboardLayouts::~KeyboardLayouts() { xkb_keymap_unref(keymap_); }

std::unique_ptr<KeyboardLayouts> KeyboardLayouts::FromNames(const std::string& layouts, const std::string& variants) {
    xkb_context* context = NewContext();
    if (!context) return nullptr;
    const xkb_rule_names names{"evdev", "pc105", layouts.c_str(), variants.c_str(), ""};
    xkb_keymap* keymap = xkb_keymap_new_from_names(context, &names, XKB_KEYMAP_COMPILE_NO_FLAGS);
    xkb_context_unref(context);  // the keymap holds its own reference
    if (!keymap) return nullptr;
    return std::unique_ptr<KeyboardLayouts>(new KeyboardLayouts(keymap));
}

std::unique_ptr<KeyboardLayouts> KeyboardLayouts::FromX11() {
    xcb_connection_t* connection = QtConnection();
    if (!connection || !XkbReady(connection)) return nullptr;
    const std::int32_t device = xkb_x11_get_core_keyboard_device_id(connection);
    if (device < 0) return nullptr;
    xkb_context* context = NewContext();
    if (!context) return nullptr;
    xkb_keymap* keymap = xkb_x11_keymap_new_from_device(context, connection, device, XKB_KEYMAP_COMPILE_NO_FLAGS);
    xkb_context_unref(context);
    if (!keymap) return nullptr;
    return std::unique_ptr<KeyboardLayouts>(new KeyboardLayouts(keymap));
}

void KeyboardLayouts::WatchX11(std::function<void()> changed) {
    // One watch for the application's connection; it goes with the application.
    static QPointer<KeymapWatch> watch;
    xcb_connection_t* connection = QtConnection();
    if (!connection) return;
    if (!watch || watch->connection() != connection) {
        std::uint8_t firstEvent = 0;
        if (!XkbReady(connection, &firstEvent)) return;
        delete watch.data();
        watch = new KeymapWatch(connection, firstEvent);
    }
    watch->setChanged(std::move(changed));
}

KeyboardLayouts::Found KeyboardLayouts::Find(std::uint32_t keycode, std::uint32_t keysym) const {
    if (keysym == XKB_KEY_NoSymbol) return {};
    Found found;
    for (xkb_layout_index_t layout = 0; layout < latin_.size(); ++layout) {
        const xkb_level_index_t levels = xkb_keymap_num_levels_for_key(keymap_, keycode, layout);
        for (xkb_level_index_t level = 0; level < levels; ++level) {
            const xkb_keysym_t* syms = nullptr;
            const int count = xkb_keymap_key_get_syms_by_level(keymap_, keycode, layout, level, &syms);
            bool has = false;
            for (int i = 0; i < count && !has; ++i) has = syms[i] == keysym;
            if (!has) continue;
            if (latin_[layout]) return {int(layout), int(level)};
            if (found.layout < 0) found = {int(layout), int(level)};
            break;
        }
    }
    return found;
}

bool KeyboardLayouts::IsLatin(int layout) const {
    return layout >= 0 && std::size_t(layout) < latin_.size() && latin_[std::size_t(layout)];
}

char KeyboardLayouts::LatinLetterAt(std::uint32_t keycode) const {
    for (xkb_layout_index_t layout = 0; layout < latin_.size(); ++layout)
        if (const char letter = LatinLetterOf(FirstLevelSym(keymap_, keycode, layout))) return letter;
    return 0;
}

}  // namespace korvane
