// Component types by name, for loading designer data and for cloning. Each component's source file
// registers its type once with GROVE_COMPONENT(Type).
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace grove {

class Component;

class ComponentRegistry {
public:
    struct Entry {
        std::string name;
        std::type_index type;
        std::function<std::unique_ptr<Component>()> create;
        std::function<std::unique_ptr<Component>(const Component&)> clone;
    };

    static ComponentRegistry& Instance();

    template <class T>
    bool Register(std::string name) {
        return Add(Entry{std::move(name), std::type_index(typeid(T)), [] { return std::make_unique<T>(); },
                         [](const Component& c) { return std::make_unique<T>(static_cast<const T&>(c)); }});
    }
    bool Add(Entry entry);

    const Entry* Find(std::string_view name) const;
    const Entry* Find(std::type_index type) const;
    std::vector<std::string> Names() const;

private:
    std::vector<std::unique_ptr<Entry>> entries_;
    std::unordered_map<std::string, const Entry*> by_name_;
    std::unordered_map<std::type_index, const Entry*> by_type_;
};

}  // namespace grove

#define GROVE_CONCAT_INNER(a, b) a##b
#define GROVE_CONCAT(a, b) GROVE_CONCAT_INNER(a, b)
// Registers a component type under its own name. Use once, in the type's .cpp, at namespace scope.
#define GROVE_COMPONENT(Type)                                                                 \
    namespace {                                                                               \
    [[maybe_unused]] const bool GROVE_CONCAT(grove_registered_, __LINE__) =                   \
        ::grove::ComponentRegistry::Instance().Register<Type>(#Type);                         \
    }
