/*
 * Reads the desktop's proxy settings from GSettings into a plain structure. ReadDesktopProxy looks
 * at the mode first and goes on to the ignore list and the three servers only when it is manual.
 * Each schema gets its own SchemaReader, whose typed getters all pass through Value, where missing
 * keys and wrong types are caught.
 */
#include "platform/DesktopProxy.h"

#include <gio/gio.h>

#include <memory>
#include <string_view>

namespace velmora::platform {

namespace {

constexpr char kSchema[] = "org.gnome.system.proxy";

// unique_ptr calls its deleter only for a non-null pointer, so neither this deleter nor the two
// after it tests for null.
struct UnrefSettings {
    void operator()(GSettings* settings) const { g_object_unref(settings); }
};
struct UnrefSchema {
    void operator()(GSettingsSchema* schema) const { g_settings_schema_unref(schema); }
};
struct UnrefVariant {
    void operator()(GVariant* value) const { g_variant_unref(value); }
};
using Settings = std::unique_ptr<GSettings, UnrefSettings>;
using Variant = std::unique_ptr<GVariant, UnrefVariant>;

// GSettings aborts the program on a key its schema lacks, so every key is
// looked up in the installed schema first; a missing schema or key, or one of
// another type, reads as absent.
class SchemaReader {
public:
    explicit SchemaReader(const std::string& id)
    {
        GSettingsSchemaSource* source = g_settings_schema_source_get_default();
        if (!source)
            return;
        // TRUE extends the search to the parent sources, so a schema installed in another data
        // directory is found too.
        schema_.reset(g_settings_schema_source_lookup(source, id.c_str(), TRUE));
        if (schema_)
            settings_.reset(g_settings_new_full(schema_.get(), nullptr, nullptr));
    }

    std::string Text(const char* key) const
    {
        const Variant value = Value(key, G_VARIANT_TYPE_STRING);
        return value ? g_variant_get_string(value.get(), nullptr) : std::string();
    }

    int Number(const char* key) const
    {
        const Variant value = Value(key, G_VARIANT_TYPE_INT32);
        return value ? g_variant_get_int32(value.get()) : 0;
    }

    std::vector<std::string> TextList(const char* key) const
    {
        std::vector<std::string> texts;
        if (const Variant value = Value(key, G_VARIANT_TYPE_STRING_ARRAY)) {
            // Each child comes with a reference of its own, which item releases at the end of the
            // pass.
            for (gsize i = 0, n = g_variant_n_children(value.get()); i < n; ++i) {
                const Variant item(g_variant_get_child_value(value.get(), i));
                texts.emplace_back(g_variant_get_string(item.get(), nullptr));
            }
        }
        return texts;
    }

    // An absent host or port comes out as the empty text or 0, which ServerText in ProxyChoice.cpp
    // takes as no server.
    DesktopProxy::Server Server() const { return {Text("host"), Number("port")}; }

private:
    Variant Value(const char* key, const GVariantType* type) const
    {
        // settings_ is set only after schema_ was found, so testing it also guards the use of
        // schema_.
        if (!settings_ || !g_settings_schema_has_key(schema_.get(), key))
            return nullptr;
        Variant value(g_settings_get_value(settings_.get(), key));
        // The getters above require a value of exactly their own type, so another type must be
        // stopped here.
        if (!value || !g_variant_is_of_type(value.get(), type))
            return nullptr;
        return value;
    }

    std::unique_ptr<GSettingsSchema, UnrefSchema> schema_;
    Settings settings_;
};

DesktopProxy::Mode ModeOf(std::string_view text)
{
    if (text == "manual")
        return DesktopProxy::Mode::Manual;
    if (text == "auto")
        return DesktopProxy::Mode::Automatic;
    // Text also gives the empty text for a missing schema or key, so a system without these
    // settings ends up here.
    return DesktopProxy::Mode::None;
}

}  // namespace

DesktopProxy ReadDesktopProxy()
{
    const SchemaReader proxy(kSchema);
    DesktopProxy desktop;
    desktop.mode = ModeOf(proxy.Text("mode"));
    if (desktop.mode != DesktopProxy::Mode::Manual)
        return desktop;
    desktop.ignoreHosts = proxy.TextList("ignore-hosts");
    // Each protocol's host and port live in a child schema with its own id, here
    // "org.gnome.system.proxy.http".
    desktop.http = SchemaReader(std::string(kSchema) + ".http").Server();
    desktop.https = SchemaReader(std::string(kSchema) + ".https").Server();
    desktop.socks = SchemaReader(std::string(kSchema) + ".socks").Server();
    return desktop;
}

}  // namespace velmora::platform
