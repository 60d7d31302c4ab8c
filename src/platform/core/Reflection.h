/*
 * Turns typed members and functions into untyped readers, dumpers and calls kept in a component's
 * TypeInfo. registerComponent runs T::reflect once; there Reflect wraps each member in lambdas
 * that go to FieldTraits of the member's type, which may go on to the traits of its elements or
 * record fields. A reader reports through LoadContext::fail, which records the path and returns
 * false, and LoadScope adds the index or field name to that path on the way down.
 */
#pragma once
// The one reflection mechanism: each component type declares its serialised fields and its
// bindable operations once, in declaration order, in a static `reflect` function:
//
//   void IDGoalController::reflect(engine::Reflect<IDGoalController>& r) {
//       r.field("nomeCenario", &IDGoalController::nomeCenario)
//        .op("instanciarGol", &IDGoalController::instanciarGol);
//   }
//
// and is registered with registerComponent<T>("IDGoalController", executionOrder). Data files,
// widget bindings and sim scripts all go through what is declared here.
//
// Data values by field type:
//   bool, int, float, text          JSON true/false, numbers, strings
//   Vec2/Vec3/Vec4, IVec2/IVec3     arrays of numbers (a Vec4 is also a colour)
//   enums                           whole numbers
//   std::vector<V>, std::array<V,N> arrays
//   GameObject*, Transform*         {"ref": "id"} of an object in the same file, or null
//   SomeComponent*                  {"ref": "id"}: that component on the object
//   TemplateRef                     {"template": "Resources path"}
//   std::shared_ptr<Asset>          {"asset": "assets path"}
//   records (static describe)       objects with the record's fields
#include "platform/core/Address.h"
#include "platform/core/DataLimits.h"
#include "platform/core/Format.h"
#include "platform/core/GameObject.h"
#include "platform/core/LoadContext.h"
#include "platform/core/Math.h"
#include "platform/core/Resources.h"
#include "platform/core/TypeInfo.h"

#include <array>
#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

namespace engine {

// The general template has no body, so a field of an unsupported type does not compile. The second
// parameter lets enums, component pointers and records be chosen by a condition.
template <class V, class Enable = void> struct FieldTraits;

// The pattern of the scalar readers: a wrong JSON type fails with a message and leaves `out`
// alone, a right one is stored. They store in validating mode too, unlike the list reader, which
// then leaves its target as it was.
template <> struct FieldTraits<bool> {
    static bool read(const Json& j, LoadContext& ctx, bool& out) {
        if (!j.is_boolean()) {
            return ctx.fail("expected true or false");
        }
        out = j.get<bool>();
        return true;
    }
    static Json dump(bool v) { return v; }
};

template <> struct FieldTraits<int32_t> {
    static bool read(const Json& j, LoadContext& ctx, int32_t& out) {
        // A JSON number written as 3.0 is stored as a floating value and is refused here; 3 is
        // accepted.
        if (!j.is_number_integer()) {
            return ctx.fail("expected a whole number");
        }
        // Type and range have separate messages: 3000000000 is a whole number but does not fit in
        // 32 bits.
        if (!jsonToInt32(j, out)) {
            return ctx.fail("number out of the 32-bit range");
        }
        return true;
    }
    static Json dump(int32_t v) { return v; }
};

template <> struct FieldTraits<float> {
    static bool read(const Json& j, LoadContext& ctx, float& out) {
        if (!j.is_number()) {
            return ctx.fail("expected a number");
        }
        // 1e39 is a valid JSON number but beyond the largest float, about 3.4e38, so it gets the
        // range message.
        if (!jsonToFloat(j, out)) {
            return ctx.fail("number out of a float's range");
        }
        return true;
    }
    static Json dump(float v) { return v; }
};

template <> struct FieldTraits<std::string> {
    static bool read(const Json& j, LoadContext& ctx, std::string& out) {
        if (!j.is_string()) {
            return ctx.fail("expected a text");
        }
        out = j.get<std::string>();
        return true;
    }
    static Json dump(const std::string& v) { return v; }
};

namespace detail {
// Reads exactly N numbers; a shorter or longer array is refused. No path segment is added per
// number, so an error names the array's place, not the element's. Numbers are stored as they pass,
// so after a failure `out` may hold new leading values beside old ones.
template <class V, int N> bool readVector(const Json& j, LoadContext& ctx, V& out, bool whole) {
    if (!j.is_array() || j.size() != static_cast<std::size_t>(N)) {
        return ctx.fail("expected an array of " + std::to_string(N) + " numbers");
    }
    for (int i = 0; i < N; ++i) {
        const Json& e = j[static_cast<std::size_t>(i)];
        if (whole ? !e.is_number_integer() : !e.is_number()) {
            return ctx.fail(whole ? "expected whole numbers" : "expected numbers");
        }
        typename V::value_type v{};
        bool inRange;
        // The element type picks the conversion. Whole numbers go through an int32_t because that
        // is what jsonToInt32 fills.
        if constexpr (std::is_integral_v<typename V::value_type>) {
            std::int32_t wide = 0;
            inRange = jsonToInt32(e, wide);
            v = static_cast<typename V::value_type>(wide);
        } else {
            inRange = jsonToFloat(e, v);
        }
        if (!inRange) {
            return ctx.fail(whole ? "number out of the 32-bit range"
                                  : "number out of a float's range");
        }
        out[i] = v;
    }
    return true;
}
template <class V, int N> Json dumpVector(const V& v) {
    Json a = Json::array();
    for (int i = 0; i < N; ++i) {
        a.push_back(v[i]);
    }
    return a;
}
} // namespace detail

// N must be the length of Type, since the reader and the dumper index it from 0 to N - 1. Whole
// must be true for the integer vectors, so that 1.5 is refused for them.
#define KC_VECTOR_TRAITS(Type, N, Whole)                                                           \
    template <> struct FieldTraits<Type> {                                                         \
        static bool read(const Json& j, LoadContext& ctx, Type& out) {                             \
            return detail::readVector<Type, N>(j, ctx, out, Whole);                                \
        }                                                                                          \
        static Json dump(const Type& v) { return detail::dumpVector<Type, N>(v); }                 \
    };
KC_VECTOR_TRAITS(Vec2, 2, false)
KC_VECTOR_TRAITS(Vec3, 3, false)
KC_VECTOR_TRAITS(Vec4, 4, false)
KC_VECTOR_TRAITS(IVec2, 2, true)
KC_VECTOR_TRAITS(IVec3, 3, true)
#undef KC_VECTOR_TRAITS

template <class E> struct FieldTraits<E, std::enable_if_t<std::is_enum_v<E>>> {
    // Data holds the enumerator's number, read with the int32 rules and messages. Renumbering an
    // enum therefore changes the meaning of existing data files.
    static bool read(const Json& j, LoadContext& ctx, E& out) {
        int32_t v = 0;
        if (!FieldTraits<int32_t>::read(j, ctx, v)) {
            return false;
        }
        out = static_cast<E>(v);
        return true;
    }
    static Json dump(E v) { return static_cast<int32_t>(v); }
};

template <class V> struct FieldTraits<std::vector<V>> {
    static bool read(const Json& j, LoadContext& ctx, std::vector<V>& out) {
        if (!j.is_array()) {
            return ctx.fail("expected an array");
        }
        // The length is checked before the list is allocated, so an oversized array costs no
        // memory here.
        if (j.size() > kMaxDataListLength) {
            return ctx.fail("a list of more than " + std::to_string(kMaxDataListLength) +
                            " values");
        }
        // Values are gathered in a separate list and moved over only when all of them were read,
        // so one bad element leaves the old list whole.
        std::vector<V> values(j.size());
        bool ok = true;
        for (std::size_t i = 0; i < j.size(); ++i) {
            LoadScope scope(ctx, std::to_string(i));
            // A local is read and then moved in, because the elements of a std::vector<bool> are
            // proxies and cannot be passed as bool&.
            V v{};
            // The read stands left of && so that it runs even after a failure and each bad element
            // is reported: for a list of ints, [1, "x", 2.5] gives errors at segments 1 and 2.
            ok = FieldTraits<V>::read(j[i], ctx, v) && ok;
            values[i] = std::move(v);
        }
        if (ok && !ctx.validating()) {
            out = std::move(values);
        }
        return ok;
    }
    static Json dump(const std::vector<V>& v) {
        Json a = Json::array();
        for (const auto& e : v) {
            a.push_back(FieldTraits<V>::dump(e));
        }
        return a;
    }
};

template <class V, std::size_t N> struct FieldTraits<std::array<V, N>> {
    static bool read(const Json& j, LoadContext& ctx, std::array<V, N>& out) {
        // Fewer than N values are allowed and the remaining slots keep what they held: for N = 4,
        // [7, 8] sets slots 0 and 1 and leaves 2 and 3.
        if (!j.is_array() || j.size() > N) {
            return ctx.fail("expected an array of at most " + std::to_string(N) + " values");
        }
        bool ok = true;
        for (std::size_t i = 0; i < j.size(); ++i) {
            LoadScope scope(ctx, std::to_string(i));
            V v{};
            ok = FieldTraits<V>::read(j[i], ctx, v) && ok;
            if (!ctx.validating()) {
                out[i] = std::move(v);
            }
        }
        return ok;
    }
    static Json dump(const std::array<V, N>& v) {
        Json a = Json::array();
        for (const auto& e : v) {
            a.push_back(FieldTraits<V>::dump(e));
        }
        return a;
    }
};

namespace detail {
// Reads {"ref": "id"} (or null); on success `id` holds the id, empty for null.
bool readRefId(const Json& j, LoadContext& ctx, std::string& id);
} // namespace detail

template <> struct FieldTraits<GameObject*> {
    static bool read(const Json& j, LoadContext& ctx, GameObject*& out) {
        std::string id;
        if (!detail::readRefId(j, ctx, id)) {
            return false;
        }
        // While validating, ids are only declared and have no objects yet, so `out` is left as it
        // was.
        if (!ctx.validating()) {
            out = id.empty() ? nullptr : ctx.object(id);
        }
        return true;
    }
    // The dump is the object's path as plain text, not the {"ref": "id"} form, so read does not
    // accept it back.
    static Json dump(const GameObject* o) { return o ? Json(objectPath(*o)) : Json(nullptr); }
};

template <> struct FieldTraits<Transform*> {
    static bool read(const Json& j, LoadContext& ctx, Transform*& out) {
        GameObject* o = nullptr;
        // The GameObject reader does the checking and the messages. In validating mode it leaves
        // `o` null, which is why the mode is tested again before `out` is written.
        if (!FieldTraits<GameObject*>::read(j, ctx, o)) {
            return false;
        }
        if (!ctx.validating()) {
            out = o ? &o->transform() : nullptr;
        }
        return true;
    }
    static Json dump(const Transform* t) {
        return t ? Json(objectPath(t->gameObject())) : Json(nullptr);
    }
};

// Chosen for pointers to classes derived from Component. C must be a complete type where this is
// used, because is_base_of has to see its bases.
template <class C> struct FieldTraits<C*, std::enable_if_t<std::is_base_of_v<Component, C>>> {
    static bool read(const Json& j, LoadContext& ctx, C*& out) {
        std::string id;
        if (!detail::readRefId(j, ctx, id)) {
            return false;
        }
        if (id.empty()) {
            out = nullptr;
            return true;
        }
        if (ctx.validating()) {
            // No object exists yet, so the check uses the component types declared for the id. The
            // test is isA: a field of type Widget* accepts an object whose declared component is a
            // Button, since Button is registered with Widget as a base.
            if (!ctx.idHasComponent(id, typeInfo<C>())) {
                return ctx.fail("object \"" + id + "\" has no " + typeInfo<C>().name);
            }
            return true;
        }
        GameObject* o = ctx.object(id);
        out = o ? o->getComponent<C>() : nullptr;
        return true;
    }
    static Json dump(const C* c) {
        if (!c) {
            return nullptr;
        }
        Json v;
        // A component that offers a value of its own is dumped as that value; the others are
        // dumped as the path of their object.
        if (c->dumpValue(v)) {
            return v;
        }
        return objectPath(c->gameObject());
    }
};

template <> struct FieldTraits<TemplateRef> {
    static bool read(const Json& j, LoadContext& ctx, TemplateRef& out);
    // Gives the bare path, or null for an empty reference; read wants the path inside {"template":
    // ...}.
    static Json dump(const TemplateRef& t) { return t ? Json(t.path) : Json(nullptr); }
};

// Assets: any type with a loader registered in Resources.
template <class A> struct FieldTraits<std::shared_ptr<A>> {
    static bool read(const Json& j, LoadContext& ctx, std::shared_ptr<A>& out) {
        if (j.is_null()) {
            out.reset();
            return true;
        }
        if (!j.is_object() || !j.contains("asset") || !j["asset"].is_string()) {
            return ctx.fail("expected {\"asset\": \"path\"} or null");
        }
        std::string error;
        // The asset is loaded while validating as well, so a missing one is found early. Without
        // resources the pointer stays null and `error` empty, which leads to the general message
        // below.
        auto asset =
            ctx.resources()
                ? ctx.resources()->template loadAsset<A>(j["asset"].get<std::string>(), &error)
                : nullptr;
        if (!asset) {
            return ctx.fail(error.empty() ? "asset could not be loaded" : error);
        }
        if (!ctx.validating()) {
            out = std::move(asset);
        }
        return true;
    }
    static Json dump(const std::shared_ptr<A>& a);
};

// Tells only whether an asset is set: true or null. Its path is not kept in the pointer and so
// cannot be given back.
template <class A> Json FieldTraits<std::shared_ptr<A>>::dump(const std::shared_ptr<A>& a) {
    return a ? Json(true) : Json(nullptr);
}

// Records: plain structs with `static void describe(RecordFields<R>&)`.
template <class R> class RecordFields {
public:
    // One field of a record with its type hidden behind the two functions, so that fields of
    // different types fit in one list.
    struct Entry {
        std::string name;
        std::function<bool(R&, const Json&, LoadContext&)> read;
        std::function<Json(const R&)> dump;
    };
    // V is deduced from the member pointer and picks the FieldTraits, so a record may hold lists,
    // references or further records. The order of the calls is the order in which fields are read.
    template <class V> RecordFields& field(std::string name, V R::*member) {
        entries.push_back({std::move(name),
                           [member](R& r, const Json& j, LoadContext& ctx) {
                               return FieldTraits<V>::read(j, ctx, r.*member);
                           },
                           [member](const R& r) { return FieldTraits<V>::dump(r.*member); }});
        return *this;
    }
    std::vector<Entry> entries;
};

template <class R> const RecordFields<R>& recordFields() {
    // describe runs once per record type, on first use, and the resulting list is shared by later
    // reads and dumps.
    static RecordFields<R> f = [] {
        RecordFields<R> rf;
        R::describe(rf);
        return rf;
    }();
    return f;
}

// Matches a class whose describe can be called with RecordFields of that same class. Any other
// class without a specialisation of its own is a compile error.
template <class R>
struct FieldTraits<
    R, std::enable_if_t<std::is_class_v<R> &&
                        std::is_invocable_v<decltype(&R::describe), RecordFields<R>&>>> {
    static bool read(const Json& j, LoadContext& ctx, R& out) {
        if (!j.is_object()) {
            return ctx.fail("expected an object");
        }
        const auto& fields = recordFields<R>();
        bool ok = true;
        // The first pass goes over the keys in the data and catches names the record does not
        // declare, such as a misspelled field. Without it such a key would be passed over
        // silently.
        for (auto it = j.begin(); it != j.end(); ++it) {
            bool known = false;
            for (const auto& e : fields.entries) {
                known = known || e.name == it.key();
            }
            if (!known) {
                LoadScope scope(ctx, it.key());
                // fail stands on the left so that each unknown key is recorded, and the scope puts
                // the key itself at the end of the error's path.
                ok = ctx.fail("unknown field") && ok;
            }
        }
        // The second pass goes in declaration order, whatever the order in the data. Known fields
        // are read even when an unknown key was found, so their errors come out in the same run.
        for (const auto& e : fields.entries) {
            // A field missing from the data is no error and keeps the value `out` already has.
            if (j.contains(e.name)) {
                LoadScope scope(ctx, e.name);
                ok = e.read(out, j[e.name], ctx) && ok;
            }
        }
        return ok;
    }
    static Json dump(const R& r) {
        Json o = Json::object();
        for (const auto& e : recordFields<R>().entries) {
            o[e.name] = e.dump(r);
        }
        return o;
    }
};

// Operation arguments.
template <class A> constexpr ArgKind argKind() {
    using D = std::decay_t<A>;
    // Reference and const are stripped first, so a const std::string& parameter counts as Text.
    // Types are matched exactly: a double or an unsigned parameter stops the build at the
    // assertion below.
    if constexpr (std::is_same_v<D, bool>) {
        return ArgKind::Bool;
    } else if constexpr (std::is_same_v<D, int> || std::is_same_v<D, int32_t>) {
        return ArgKind::Int;
    } else if constexpr (std::is_same_v<D, float>) {
        return ArgKind::Float;
    } else {
        static_assert(std::is_same_v<D, std::string>,
                      "operation arguments: int, float, bool, text");
        return ArgKind::Text;
    }
}

// Returns a value, not a reference; a const reference parameter binds to this temporary, which
// lives until the call has ended.
template <class A> std::decay_t<A> argValue(const Json& j) {
    return j.get<std::decay_t<A>>();
}

// Used only while T::reflect runs. The stored lambdas capture member or function pointers and
// limits, not this object, so it may go away after registration.
template <class T> class Reflect {
public:
    explicit Reflect(TypeInfo& info) : info_(info) {}

    // B can be a base of T: the address of an inherited member has the base's type. The cast in
    // the lambdas is unchecked, so a reader or dumper must be given a component that really is a
    // T.
    template <class V, class B> Reflect& field(std::string name, V B::*member) {
        static_assert(std::is_base_of_v<B, T>);
        FieldInfo f;
        f.name = std::move(name);
        f.read = [member](Component& c, const Json& j, LoadContext& ctx) {
            return FieldTraits<V>::read(j, ctx, static_cast<T&>(c).*member);
        };
        f.dump = [member](const Component& c) {
            return FieldTraits<V>::dump(static_cast<const T&>(c).*member);
        };
        info_.fields.push_back(std::move(f));
        return *this;
    }

    // A whole number that data may set only within [least, most]: a count that sizes a list or
    // a loop. A value outside is refused with the range.
    template <class B>
    Reflect& field(std::string name, int32_t B::*member, int32_t least, int32_t most) {
        static_assert(std::is_base_of_v<B, T>);
        // The plain overload adds the name and the dumper; only the reader of the entry just added
        // is replaced. The two steps must stay together, since back() has to be that entry.
        field(std::move(name), member);
        FieldInfo& f = info_.fields.back();
        f.read = [member, least, most](Component& c, const Json& j, LoadContext& ctx) {
            // Read into a local first, so a refused value does not reach the component. With
            // limits 1 and 5, a 9 fails with "expected a whole number from 1 to 5, not 9"; 1 and 5
            // themselves pass.
            int32_t v = 0;
            if (!FieldTraits<int32_t>::read(j, ctx, v)) {
                return false;
            }
            if (v < least || v > most) {
                return ctx.fail("expected a whole number from " + std::to_string(least) + " to " +
                                std::to_string(most) + ", not " + std::to_string(v));
            }
            static_cast<T&>(c).*member = v;
            return true;
        };
        return *this;
    }

    // A number that data may set only within [least, most]: a speed or strength the game's
    // motion is built for. A value outside is refused with the range.
    template <class B> Reflect& field(std::string name, float B::*member, float least, float most) {
        static_assert(std::is_base_of_v<B, T>);
        field(std::move(name), member);
        FieldInfo& f = info_.fields.back();
        f.read = [member, least, most](Component& c, const Json& j, LoadContext& ctx) {
            float v = 0.0f;
            if (!FieldTraits<float>::read(j, ctx, v)) {
                return false;
            }
            // Written as a negated "inside" test because comparisons with NaN are false: this way
            // NaN is refused, while "below or above" would let it pass.
            if (!(v >= least && v <= most)) {
                return ctx.fail("expected a number from " + formatFloat(least) + " to " +
                                formatFloat(most) + ", not " + formatFloat(v));
            }
            static_cast<T&>(c).*member = v;
            return true;
        };
        return *this;
    }

    // A const member function has a different pointer type, hence the two overloads. Both pass the
    // pointer on unchanged, and addOp deduces its exact type as Fn.
    template <class R, class C, class... A> Reflect& op(std::string name, R (C::*fn)(A...)) {
        return addOp<R, C, A...>(std::move(name), fn);
    }
    template <class R, class C, class... A> Reflect& op(std::string name, R (C::*fn)(A...) const) {
        return addOp<R, C, A...>(std::move(name), fn);
    }
    // A class-level operation, bound like the others (a button calls it on any component of T).
    template <class R, class... A> Reflect& op(std::string name, R (*fn)(A...)) {
        OperationInfo o;
        o.name = std::move(name);
        // One kind per parameter, in order: a function taking (int, const std::string&) gives Int,
        // Text.
        o.args = {argKind<A>()...};
        o.hasResult = !std::is_void_v<R>;
        // The component is needed only for the common signature and is ignored here.
        o.invoke = [fn](Component&, const std::vector<Json>& args) -> Json {
            return callStatic<R, A...>(fn, args, std::index_sequence_for<A...>{});
        };
        info_.operations.push_back(std::move(o));
        return *this;
    }

private:
    // R, C and A are named by the caller and only Fn is deduced, so one body serves const and
    // non-const functions. C may be a base of T, which allows inherited functions to be bound.
    template <class R, class C, class... A, class Fn> Reflect& addOp(std::string name, Fn fn) {
        static_assert(std::is_base_of_v<C, T>);
        OperationInfo o;
        o.name = std::move(name);
        o.args = {argKind<A>()...};
        o.hasResult = !std::is_void_v<R>;
        o.invoke = [fn](Component& c, const std::vector<Json>& args) -> Json {
            return call<R, A...>(static_cast<T&>(c), fn, args, std::index_sequence_for<A...>{});
        };
        info_.operations.push_back(std::move(o));
        return *this;
    }
    // The index sequence pairs parameter types with arguments: for two parameters it passes
    // args[0] as the first type and args[1] as the second. `args` must hold at least as many
    // values as there are parameters, each convertible to its type.
    template <class R, class... A, class Fn, std::size_t... I>
    static Json call(T& self, Fn fn, const std::vector<Json>& args, std::index_sequence<I...>) {
        // A void call has no result to wrap, so it returns JSON null; hasResult tells this apart
        // from a real result.
        if constexpr (std::is_void_v<R>) {
            (self.*fn)(argValue<A>(args[I])...);
            return nullptr;
        } else {
            return Json((self.*fn)(argValue<A>(args[I])...));
        }
    }
    template <class R, class... A, std::size_t... I>
    static Json callStatic(R (*fn)(A...), const std::vector<Json>& args,
                           std::index_sequence<I...>) {
        // The same split as in call, without an object.
        if constexpr (std::is_void_v<R>) {
            fn(argValue<A>(args[I])...);
            return nullptr;
        } else {
            return Json(fn(argValue<A>(args[I])...));
        }
    }
    TypeInfo& info_;
};

// Registers T under `name`; `Bases` are types a reference field may ask for instead.
template <class T, class... Bases> void registerComponent(std::string name, int executionOrder) {
    TypeInfo& info = typeInfo<T>();
    // A second call must stop here, or the fields, operations and bases would be appended again.
    // The name and order of the first call stay in force.
    if (info.registered) {
        return;
    }
    info.name = std::move(name);
    info.executionOrder = executionOrder;
    info.registered = true;
    (info.bases.push_back(&typeInfo<Bases>()), ...);
    // Name and bases are set before reflect runs, and the registry gets the entry only once it is
    // filled. For the bases only the address of their TypeInfo is taken, so a base may be
    // registered after the types derived from it.
    Reflect<T> r(info);
    T::reflect(r);
    Registry::instance().add(info);
}

} // namespace engine
