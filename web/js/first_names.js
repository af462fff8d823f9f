// The built-in first names for random trees and practice questions:
// German, English and other names from around the world, in ASCII letters
// only and each once, ignoring the case of the letters (as the trees
// compare them), so that any choice of them makes a tree of that many
// names. A classic script's constant, so that the page's scripts can be
// joined into one.
const FIRST_NAMES = Object.freeze([
  "Anna", "Emma", "Mia", "Hannah", "Lea", "Lena", "Lina", "Mila", "Marie", "Sophie", "Clara",
  "Ella", "Greta", "Ida", "Frieda", "Johanna", "Luisa", "Paula", "Lotta", "Nele", "Emilia",
  "Charlotte", "Mathilda", "Helene", "Amelie", "Leonie", "Jana", "Katharina", "Ulla", "Yvonne",
  "Ilse", "Monika", "Petra", "Sabine", "Claudia", "Andrea", "Katrin", "Susanne", "Stefanie",
  "Merle", "Thea", "Wilma", "Berit", "Ronja", "Svenja", "Tabea", "Carla", "Jule", "Antonia",
  "Theresa", "Magdalena", "Franziska", "Rosa", "Elisa", "Selma", "Martha", "Alma", "Agnes",
  "Lotte", "Ben", "Paul", "Leon", "Finn", "Jonas", "Elias", "Noah", "Luis", "Felix", "Lukas",
  "Max", "Emil", "Theo", "Henry", "Anton", "Jakob", "Moritz", "Oskar", "Otto", "Karl", "Friedrich",
  "Wilhelm", "Hans", "Peter", "Klaus", "Uwe", "Wolfgang", "Jens", "Sven", "Lars", "Frank",
  "Stefan", "Thomas", "Michael", "Andreas", "Markus", "Tobias", "Florian", "Sebastian", "Matthias",
  "Johannes", "Benedikt", "Konstantin", "Vincent", "Valentin", "Julius", "Jannik", "Malte",
  "Hauke", "Ole", "Bjarne", "Till", "Nils", "Mats", "Levi", "Linus", "Fritz", "Xaver", "Ludwig",
  "Gustav", "Bruno", "Walter", "Ulrich", "Ingo", "Kai", "Timo", "Arne", "Henrik", "Olivia",
  "Amelia", "Isla", "Ava", "Grace", "Lily", "Freya", "Isabella", "Ruby", "Chloe", "Ellie",
  "Matilda", "Florence", "Alice", "Rose", "Daisy", "Phoebe", "Imogen", "Holly", "Jessica", "Emily",
  "Sarah", "Rebecca", "Rachel", "Lucy", "Abigail", "Hazel", "Violet", "Ivy", "Willow", "Scarlett",
  "Eleanor", "Penelope", "Victoria", "Zoe", "Layla", "Nora", "Stella", "Aurora", "Claire", "Fiona",
  "Oliver", "George", "Harry", "Jack", "Jacob", "Charlie", "Oscar", "William", "James", "Alfie",
  "Joshua", "Arthur", "Archie", "Freddie", "Edward", "Samuel", "Daniel", "Joseph", "Benjamin",
  "Alexander", "Matthew", "Ethan", "Logan", "Mason", "Lucas", "Liam", "Owen", "Connor", "Callum",
  "Rhys", "Dylan", "Gareth", "Hamish", "Angus", "Duncan", "Fraser", "Ewan", "Rory", "Declan",
  "Ronan", "Niamh", "Siobhan", "Aoife", "Ciara", "Orla", "Nathan", "Ryan", "Caleb", "Wyatt",
  "Neil", "Luca", "Marco", "Giulia", "Francesca", "Chiara", "Alessandro", "Matteo", "Lorenzo",
  "Paolo", "Elena", "Sofia", "Martina", "Beatrice", "Mateo", "Santiago", "Diego", "Javier",
  "Carmen", "Lucia", "Pablo", "Ines", "Marta", "Rocio", "Alejandro", "Camila", "Valentina",
  "Isabel", "Jean", "Pierre", "Louis", "Hugo", "Jules", "Manon", "Camille", "Louise", "Juliette",
  "Gabriel", "Antoine", "Astrid", "Ingrid", "Sigrid", "Freja", "Maja", "Elin", "Linnea", "Saga",
  "Erik", "Axel", "Magnus", "Solveig", "Liv", "Bjorn", "Anders", "Kasper", "Rasmus", "Mikkel",
  "Signe", "Tove", "Aino", "Pekka", "Piotr", "Kasia", "Zofia", "Jakub", "Magda", "Pavel", "Marek",
  "Lenka", "Tereza", "Ivan", "Olga", "Natalia", "Dmitri", "Sergei", "Irina", "Yuri", "Vesna",
  "Milan", "Luka", "Jelena", "Ahmet", "Ayse", "Emre", "Elif", "Zeynep", "Deniz", "Yusuf", "Omar",
  "Fatima", "Amira", "Karim", "Samir", "Nadia", "Leila", "Yasmin", "Hiroshi", "Yuki", "Aiko",
  "Kenji", "Sakura", "Hana", "Mei", "Arjun", "Priya", "Ravi", "Kwame", "Amara", "Kofi", "Zola",
  "Imani", "Nia", "Malik", "Tariq", "Amina", "Pedro", "Joao", "Thiago", "Rafael", "Bruna", "Tiago",
  "Ana", "Maria", "Mariana", "Beatriz", "Gabriela", "Ximena",
]);
