/*
 * Changes the desktop's proxy settings through GSettings and puts them back afterwards. The
 * constructor checks that the schemas exist, the setters write through WriteTo, which opens a
 * settings object for each change, and the destructor resets every key.
 * KeepDesktopSettingsInMemory has to run before all of this, so that the writes stay in the memory
 * backend.
 */
#include "support/DesktopProxySetting.h"

#include <gio/gio.h>

#include <cstdlib>

namespace velmora::test {

namespace {

constexpr const char* kSchemas[] = {"org.gnome.system.proxy", "org.gnome.system.proxy.http",
                                    "org.gnome.system.proxy.https", "org.gnome.system.proxy.socks"};

// g_settings_new ends the process when a schema is missing, so the schema source is asked first;
// TRUE makes it search the parent sources as well.
bool SchemaInstalled(const char* id)
{
    GSettingsSchemaSource* source = g_settings_schema_source_get_default();
    GSettingsSchema* schema = source ? g_settings_schema_source_lookup(source, id, TRUE) : nullptr;
    if (schema)
        g_settings_schema_unref(schema);
    return schema != nullptr;
}

template <typename Write>
void WriteTo(const std::string& id, Write write)
{
    GSettings* settings = g_settings_new(id.c_str());
    write(settings);
    g_object_unref(settings);
}

}  // namespace

void KeepDesktopSettingsInMemory()
{
    // The 1 replaces a backend that the environment already names.
    setenv("GSETTINGS_BACKEND", "memory", 1);
}

DesktopProxySetting::DesktopProxySetting()
{
    installed_ = true;
    // One missing schema is enough to make installed_ false, and the destructor then touches
    // nothing.
    for (const char* id : kSchemas)
        installed_ = installed_ && SchemaInstalled(id);
}

DesktopProxySetting::~DesktopProxySetting()
{
    if (!installed_)
        return;
    for (const char* id : kSchemas) {
        WriteTo(id, [](GSettings* settings) {
            GSettingsSchema* schema = nullptr;
            // g_object_get hands out a reference of its own, which is released below.
            g_object_get(settings, "settings-schema", &schema, nullptr);
            gchar** keys = g_settings_schema_list_keys(schema);
            for (gchar** key = keys; *key; ++key)
                g_settings_reset(settings, *key);
            g_strfreev(keys);
            g_settings_schema_unref(schema);
        });
    }
}

void DesktopProxySetting::SetMode(const std::string& mode)
{
    WriteTo("org.gnome.system.proxy",
            [&](GSettings* settings) { g_settings_set_string(settings, "mode", mode.c_str()); });
}

void DesktopProxySetting::SetServer(const std::string& scheme, const std::string& host, int port)
{
    // The scheme completes the schema id: "http" writes to org.gnome.system.proxy.http.
    WriteTo("org.gnome.system.proxy." + scheme, [&](GSettings* settings) {
        g_settings_set_string(settings, "host", host.c_str());
        g_settings_set_int(settings, "port", port);
    });
}

void DesktopProxySetting::SetIgnoreHosts(const std::vector<std::string>& hosts)
{
    // The pointers borrow the text of hosts, which outlives the call, and a null pointer ends the
    // list. No hosts give an empty list.
    std::vector<const char*> list;
    for (const std::string& host : hosts)
        list.push_back(host.c_str());
    list.push_back(nullptr);
    WriteTo("org.gnome.system.proxy",
            [&](GSettings* settings) { g_settings_set_strv(settings, "ignore-hosts", list.data()); });
}

}  // namespace velmora::test
