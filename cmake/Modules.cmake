# Options are often given as designated initialisers that name only a few fields.
add_compile_options(-Wall -Wextra -Werror -Wno-missing-field-initializers -pthread -fPIC)
add_compile_definitions(QT_NO_KEYWORDS)

find_program(CCACHE ccache)
if(CCACHE)
    set(CMAKE_CXX_COMPILER_LAUNCHER
        env CCACHE_BASEDIR=${PROJECT_SOURCE_DIR} CCACHE_NOHASHDIR=1
        CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime ${CCACHE})
    add_compile_options(-fpch-preprocess)
endif()

# precompiled(NAME LINKS libraries... HEADERS headers...): headers compiled once and shared by many targets.
function(precompiled name)
    cmake_parse_arguments(ARG "" "" "LINKS;HEADERS" ${ARGN})
    file(CONFIGURE OUTPUT ${name}.cpp CONTENT "")
    add_library(${name} OBJECT ${CMAKE_CURRENT_BINARY_DIR}/${name}.cpp)
    target_link_libraries(${name} PRIVATE ${ARG_LINKS})
    list(TRANSFORM ARG_HEADERS REPLACE "(.+)" "<\\1>")
    target_precompile_headers(${name} PRIVATE ${ARG_HEADERS})
endfunction()

set(CORE_HEADERS algorithm array chrono cmath functional map memory optional ranges set span stdexcept unordered_map
    variant vector QDate QDir QFile QHash QLocale QMap QObject QRegularExpression QSet QString QStringList QVariant)
set(WIDGET_HEADERS ${CORE_HEADERS} QApplication QBoxLayout QCheckBox QComboBox QDialog QGroupBox QHeaderView QKeyEvent
    QLabel QLineEdit QPainter QPointer QPushButton QRadioButton QSpinBox QStyledItemDelegate QTabWidget QTableView
    QTimer QToolButton QWidget)
precompiled(pch-core LINKS Qt6::Core HEADERS ${CORE_HEADERS})
precompiled(pch-widgets LINKS Qt6::Widgets HEADERS ${WIDGET_HEADERS})

# module(NAME FOLDER [WIDGETS] [ALSO subfolders...] LINKS libraries...): a folder as a static library.
# Its headers are included as "FOLDER/Header.h", and only by the targets that link it: each module has an include
# root of its own that shows nothing but its folder, so an include that points up or sideways does not compile.
function(module name folder)
    cmake_parse_arguments(ARG "WIDGETS" "" "ALSO;LINKS" ${ARGN})
    list(TRANSFORM ARG_ALSO REPLACE "(.+)" "${folder}/\\1/*.cpp")
    file(GLOB sources CONFIGURE_DEPENDS ${folder}/*.cpp ${ARG_ALSO})
    list(FILTER sources EXCLUDE REGEX "/main\\.cpp$")
    if(NOT sources)
        add_library(${name} INTERFACE)
        target_link_libraries(${name} INTERFACE ${ARG_LINKS})
        return()
    endif()

    set(root ${PROJECT_BINARY_DIR}/include/${name})
    cmake_path(GET folder PARENT_PATH parent)
    file(MAKE_DIRECTORY ${root}/${parent})
    file(CREATE_LINK ${CMAKE_CURRENT_SOURCE_DIR}/${folder} ${root}/${folder} SYMBOLIC)

    add_library(${name} STATIC ${sources})
    target_include_directories(${name} PUBLIC ${root})
    target_link_libraries(${name} PUBLIC ${ARG_LINKS})
    if(ARG_WIDGETS)
        target_precompile_headers(${name} REUSE_FROM pch-widgets)
    else()
        target_precompile_headers(${name} REUSE_FROM pch-core)
    endif()
endfunction()

# embed(TARGET PREFIX FOLDER PATTERNS...): compiles the matching files in, as the resources ":/PREFIX/name".
function(embed target prefix folder)
    list(TRANSFORM ARGN PREPEND ${folder}/)
    file(GLOB files CONFIGURE_DEPENDS ${ARGN})
    if(files)
        qt_add_resources(${target} ${prefix} PREFIX /${prefix} BASE ${folder} FILES ${files})
    endif()
endfunction()
