#pragma once

#include <QObject>
#include <QString>
#include <functional>
#include <memory>
#include <vector>

// Test classes register themselves with H5HOST_TEST(Class); the shared test main
// runs one class by name (as CTest does) or all of them.
namespace TestRegistry {

struct Entry {
    QString name;
    std::function<std::unique_ptr<QObject>()> make;
};

std::vector<Entry> &entries();

struct Registrar {
    Registrar(const char *name, std::function<std::unique_ptr<QObject>()> make)
    {
        entries().push_back({QString::fromLatin1(name), std::move(make)});
    }
};

} // namespace TestRegistry

#define H5HOST_TEST(Class)                                                                 \
    static const TestRegistry::Registrar h5host_registrar_##Class(                          \
        #Class, [] { return std::unique_ptr<QObject>(new Class); });
